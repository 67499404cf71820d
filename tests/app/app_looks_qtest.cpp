// The looks as drawn: in every look a disabled command reads as disabled (weaker text on the ribbon
// and in the File menu, no bright shadow), while the enabled colours stay the look's own.
#include <QtTest>

#include "AppTestSupport.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/AppLooks.h"
#include "app/RibbonBar.h"

#include <QMenu>

#include <algorithm>
#include <map>
#endif

using namespace zev;
using namespace zev::testing;

namespace {

double Luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// How far the strongest pixel of `area` stands out from its most common colour (the background):
// the contrast of the text drawn there.
double TextContrast(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  const auto byCount = [](const auto& a, const auto& b) { return a.second < b.second; };
  const QRgb background = std::max_element(counts.begin(), counts.end(), byCount)->first;
  double contrast = 0;
  for (const auto& entry : counts) contrast = std::max(contrast, std::abs(Luma(entry.first) - Luma(background)));
  return contrast;
}

// A ribbon element as it shows on screen, its panel's background included.
double RibbonTextContrast(CRibbonBar* ribbon, int id) {
  QWidget* element = ribbon->FindByID(id);
  const QRect rect = InFrame(ribbon, element);
  return TextContrast(ribbon->grab(rect).toImage(), QRect(QPoint(0, 0), rect.size()));
}

// Clearly weaker than enabled text, yet still legible.
bool ReadsAsDisabled(double disabled, double enabled) {
  return disabled < 0.7 * enabled && disabled > 0.25 * enabled;
}

QString Measured(double disabled, double enabled) {
  return QStringLiteral("%1 against %2").arg(disabled, 0, 'f', 0).arg(enabled, 0, 'f', 0);
}

QString Name(unsigned look) { return Q(GetAppLookPreset(look).menuText).remove(QLatin1Char('&')); }

} // namespace

class AppLooksTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
  }

  void init() { ClearSettings(); }

  void disabledRibbonCommandsReadAsDisabledInEveryLook() {
    RunningApp run;  // no log: the display-time buttons and Export to Excel are disabled
    CMainFrame* frame = run.Frame();
    CRibbonBar* ribbon = frame->GetRibbonBar();
    QStringList faults;
    for (unsigned look : kStyleMenuOrder) {
      QVERIFY(frame->OnCmdMsg(static_cast<int>(look)));
      frame->UpdateCommandUI();
      QCoreApplication::processEvents();  // the widgets take the new palette
      QVERIFY(!ribbon->FindByID(ID_EDIT_DISPLAY_START)->isEnabled());
      QVERIFY(ribbon->FindByID(ID_BUTTON_WINDOW_RESET_LAYOUT)->isEnabled());
      const double enabled = RibbonTextContrast(ribbon, ID_BUTTON_WINDOW_RESET_LAYOUT);
      for (int id :
           {ID_EDIT_DISPLAY_START, ID_EDIT_DISPLAY_CURSOR, ID_EDIT_DISPLAY_END, ID_BUTTON_EXPORT_TO_EXCEL}) {
        const double disabled = RibbonTextContrast(ribbon, id);
        if (!ReadsAsDisabled(disabled, enabled))
          faults << QStringLiteral("%1, command %2: %3").arg(Name(look)).arg(id).arg(Measured(disabled, enabled));
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  void aDisabledMenuEntryReadsAsDisabledInEveryLook() {
    RunningApp run;  // no log: File > Print is disabled, File > Open is not
    CMainFrame* frame = run.Frame();
    QMenu* menu = frame->GetRibbonBar()->GetApplicationMenu();
    QAction* print = frame->GetRibbonBar()->FindMenuCommand(ID_FILE_PRINT_PREVIEW);
    QAction* open = frame->GetRibbonBar()->FindMenuCommand(ID_FILE_OPEN);
    QVERIFY(print != nullptr && open != nullptr);
    QStringList faults;
    for (unsigned look : kStyleMenuOrder) {
      QVERIFY(frame->OnCmdMsg(static_cast<int>(look)));
      QCoreApplication::processEvents();
      menu->popup(frame->mapToGlobal(QPoint(0, 0)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QVERIFY(!print->isEnabled() && open->isEnabled());
      const QImage image = menu->grab().toImage();
      menu->hide();
      // A shadow under the text would stand out from the background as much as enabled text.
      const double enabled = TextContrast(image, menu->actionGeometry(open));
      const double disabled = TextContrast(image, menu->actionGeometry(print));
      if (!ReadsAsDisabled(disabled, enabled))
        faults << QStringLiteral("%1: %2").arg(Name(look), Measured(disabled, enabled));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  void theEnabledColoursAreTheLooksOwn() {
    RunningApp run;
    for (unsigned look : kStyleMenuOrder) {
      const AppLookPreset& preset = GetAppLookPreset(look);
      if (preset.window == 0) continue;  // the plain looks are the style's own palette
      QVERIFY(run.Frame()->OnCmdMsg(static_cast<int>(look)));
      const QPalette palette = QApplication::palette();
      const struct {
        QPalette::ColorRole role;
        uint32_t colour;
        bool background;  // kept by disabled widgets too
      } roles[] = {{QPalette::Window, preset.window, true},
                   {QPalette::WindowText, preset.windowText, false},
                   {QPalette::Base, preset.base, true},
                   {QPalette::AlternateBase, preset.alternateBase, true},
                   {QPalette::Button, preset.button, true},
                   {QPalette::ButtonText, preset.buttonText, false},
                   {QPalette::Text, preset.windowText, false},
                   {QPalette::Highlight, preset.highlight, true},
                   {QPalette::HighlightedText, preset.highlightedText, false},
                   {QPalette::ToolTipBase, preset.base, true},
                   {QPalette::ToolTipText, preset.windowText, false}};
      for (const auto& r : roles) {
        const QColor colour{QRgb(r.colour)};
        QCOMPARE(palette.color(QPalette::Active, r.role), colour);
        QCOMPARE(palette.color(QPalette::Inactive, r.role), colour);
        if (r.background) QCOMPARE(palette.color(QPalette::Disabled, r.role), colour);
      }
    }
  }

private:
  QTemporaryDir m_settingsDir;
};

QTEST_MAIN(AppLooksTest)
#include "app_looks_qtest.moc"
