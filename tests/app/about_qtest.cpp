// The About window in the running program: one window centred on the main window, a second
// About keeps it, the first key or mouse-button press closes it and goes no further, and the
// picture with its texts as drawn.
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "AppTestSupport.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/SplashWindow.h"
#include "app/VersionInfo.h"
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// Counts the key presses and mouse presses a widget receives.
class PressCounter : public QObject {
public:
  int keys = 0;
  int mouse = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++keys;
    if (event->type() == QEvent::MouseButtonPress) ++mouse;
    return false;
  }
};

// Pixels of the image inside rect that differ clearly from the picture at the same place.
int ChangedPixels(const QImage& drawn, const QImage& picture, const QRect& rect) {
  int changed = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(drawn.pixel(x, y)) + 60 < qGray(picture.pixel(x, y))) ++changed;
  return changed;
}

} // namespace

class AboutTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
  }
  void init() { ClearSettings(); }
  void cleanup() {
    SetVersionInfoTable(nullptr);
    DestroySplashWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void aboutShowsOneWindowCentredOnTheMainWindow() {
    RunningApp run;
    CMainFrame* frame = run.Frame();
    QVERIFY(run.Frame()->QueryCommand(ID_APP_ABOUT).enabled);
    QVERIFY(run.Frame()->GetRibbonBar()->FindByID(ID_APP_ABOUT) != nullptr);
    QVERIFY(run.Frame()->GetRibbonBar()->FindMenuCommand(ID_APP_ABOUT) != nullptr);
    QVERIFY(frame->ExecuteIfEnabled(ID_APP_ABOUT));
    CSplashWindow* about = g_pSplashWindow;
    QVERIFY(about != nullptr);
    QVERIFY(about->isVisible());
    QCOMPARE(about->size(), QSize(531, 328));
    QVERIFY(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QPoint centre = frame->frameGeometry().center();
    QVERIFY2((about->geometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(about->geometry().center().x()).arg(centre.x())));
    // The texts come from the program's version information.
    QCOMPARE(g_strProductName, *FindVersionValue(GetProgramVersionInfo(), "ProductName"));
    QVERIFY(g_strVersionLine.starts_with("Version "));

    // A second About, also from the ribbon's "?" button, keeps the one window.
    auto* button = qobject_cast<QToolButton*>(frame->GetRibbonBar()->FindByID(ID_APP_ABOUT));
    QVERIFY(button != nullptr);
    button->click();
    QCOMPARE(g_pSplashWindow, about);
    QCOMPARE(frame->findChildren<CSplashWindow*>().size(), 1);
  }

  void aKeyPressClosesItAndIsNotDelivered() {
    RunningApp run;
    auto* edit = run.Frame()->findChild<QFontComboBox*>()->lineEdit();
    edit->setFocus();
    edit->clear();
    PressCounter counter;
    edit->installEventFilter(&counter);
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_APP_ABOUT));
    QVERIFY(g_pSplashWindow != nullptr);
    QTest::keyClick(edit, Qt::Key_X);
    QVERIFY(g_pSplashWindow == nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), run.Frame());  // the keyboard back to the main window
    QCOMPARE(counter.keys, 0);
    QCOMPARE(edit->text(), QString());
    // Only the first press: the next one is the widget's again.
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(counter.keys, 1);
    QCOMPARE(edit->text(), QStringLiteral("y"));

    // A key that is a command's shortcut (F6, Next Pane) only closes the window.
    // (With the main window active, where its shortcuts apply.)
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_APP_ABOUT));
    run.Frame()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), run.Frame());
    run.View()->setFocus();
    QVERIFY(g_pSplashWindow != nullptr);
    QTest::keyClick(&run.View()->GetSensorList(), Qt::Key_F6);
    QVERIFY(g_pSplashWindow == nullptr);
    QCOMPARE(run.Frame()->GetFocusedPaneIndex(), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    run.Frame()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), run.Frame());
    run.View()->setFocus();
    QTest::keyClick(&run.View()->GetSensorList(), Qt::Key_F6);  // the next F6 is Next Pane again
    QCOMPARE(run.Frame()->GetFocusedPaneIndex(), int{PANE_GRAPH});
  }

  void aMousePressAnywhereClosesItAndIsNotDelivered() {
    RunningApp run;
    PressCounter counter;
    QWidget* list = run.View()->GetSensorList().viewport();
    list->installEventFilter(&counter);
    for (int round = 0; round < 2; ++round) {
      QVERIFY(run.Frame()->ExecuteIfEnabled(ID_APP_ABOUT));
      QVERIFY(g_pSplashWindow != nullptr);
      if (round == 0)
        QTest::mousePress(list, Qt::RightButton, {}, QPoint(10, 10));
      else
        QTest::mousePress(g_pSplashWindow, Qt::LeftButton, {}, QPoint(100, 100));  // on the window itself
      QVERIFY(g_pSplashWindow == nullptr);
      QTest::mouseRelease(list, round == 0 ? Qt::RightButton : Qt::LeftButton, {}, QPoint(10, 10));
    }
    QCOMPARE(counter.mouse, 0);
    QTRY_COMPARE(run.Frame()->findChildren<CSplashWindow*>().size(), 0);  // and the object is gone
  }

  void thePictureCarriesTheTextsInTheirFittedSizes() {
    const VersionInfoTable table = {{"ProductName", "Sensor Logs"},
                                    {"CompanyName", "Maker"},
                                    {"ProductVersion", "2.1"},
                                    {"LegalCopyright", "Notice"},
                                    {"Comments", "Comments"},
                                    {"Credits1", "First credit"},
                                    {"Credits2", "Second credit"}};
    SetVersionInfoTable(&table);
    RunningApp run;
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_APP_ABOUT));
    QCOMPARE(g_strVersionLine, std::string("Version 2.1.0.0"));
    CSplashWindow* about = g_pSplashWindow;
    const QImage picture = about->GetPicture().toImage();
    QCOMPARE(picture.size(), QSize(531, 328));
    const QImage drawn = about->grab().toImage().convertToFormat(picture.format());
    QVERIFY(g_fitTitle.IsSet() && g_fitInfo.IsSet() && g_fitCredits.IsSet());
    QVERIFY(g_fitTitle.nPointSize >= 8 && g_fitTitle.nPointSize % 2 == 0);
    QVERIFY(g_fitTitle.nPointSize > g_fitInfo.nPointSize);
    // The title in its place, the info lines below it, the credits from y = 280; the band above
    // the title untouched.
    QVERIFY(ChangedPixels(drawn, picture, QRect(20, 160, 491, 50)) > 50);
    QVERIFY(ChangedPixels(drawn, picture, QRect(20, 210, 491, g_fitInfo.nLineHeight)) > 20);
    QVERIFY(ChangedPixels(drawn, picture, QRect(20, 280 + g_fitCredits.nLineHeight, 491, g_fitCredits.nLineHeight)) > 10);
    QCOMPARE(ChangedPixels(drawn, picture, QRect(0, 0, 531, 150)), 0);
    // Every line fits its place in the fitted font.
    const QFontMetrics title(CSplashWindow::FitFontOf(g_strTitleFontFace, g_fitTitle.nPointSize), about);
    QVERIFY(title.horizontalAdvance(QStringLiteral("Sensor Logs")) <= 491);
    QVERIFY(title.height() <= 50);

    // A later About with another title keeps the sizes fitted the first time.
    const FONT_FIT first = g_fitTitle;
    DestroySplashWindow();
    const VersionInfoTable longer = {{"ProductName", std::string(60, 'W')}};
    SetVersionInfoTable(&longer);
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_APP_ABOUT));
    (void)g_pSplashWindow->grab();
    QCOMPARE(g_fitTitle, first);
  }

private:
  QTemporaryDir m_settingsDir;
};

QTEST_MAIN(AboutTest)
#include "about_qtest.moc"
