// Commands of the running program: where they are routed, the font, size and time-format combos,
// Ctrl+P, the Set Graph Time dialog, a failed open, and the fit rule in a small frame.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "AppTestSupport.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/AppLooks.h"
#include "app/DlgSetGraphTime.h"
#include "document/Texts.h"
#include "panes/views/CalibrationRows.h"

#include <QActionGroup>
#include <QDateEdit>
#include <QTimeEdit>

#include <fstream>
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// Runs `step` on the modal Set Graph Time dialog as soon as it is open.
void OnDialog(std::function<void(CDlgSetGraphTime&)> step) {
  QTimer::singleShot(0, [step] {
    auto* dialog = qobject_cast<CDlgSetGraphTime*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    step(*dialog);
  });
}

QPushButton* Button(QWidget& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

void SetPickers(CDlgSetGraphTime& dialog, CMillisecondTime time) {
  DATE_TIME_FIELDS f{};
  QVERIFY(time.GetFields(f, 1));
  dialog.GetDatePicker()->setDate(QDate(f.year, f.month, f.day));
  dialog.GetTimePicker()->setTime(QTime(f.hour, f.minute, f.second));
}

} // namespace

class AppCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
    m_log = std::make_unique<TempFile>(WriteSmallSample());
  }
  void init() { ClearSettings(); }

  void focusedPaneCommandsAndRibbonItemsFindTheirPanes() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    // The focus in the graph: Select All is the graph's, which has nothing to select.
    run.Graph()->setFocus();
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_GRAPH});
    QVERIFY(!frame->QueryCommand(ID_EDIT_SELECT_ALL).enabled);
    // The focus in the events pane: its Select All selects its rows, not the sensor list's.
    run.List(PANE_EVENT)->setFocus();
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_EVENT});
    QVERIFY(frame->QueryCommand(ID_EDIT_SELECT_ALL).enabled);
    QVERIFY(frame->ExecuteIfEnabled(ID_EDIT_SELECT_ALL));
    QCOMPARE(run.List(PANE_EVENT)->GetSelection().size(), std::size_t{1});
    QCOMPARE(run.List(PANE_EVENT)->GetSelection()[0].last, run.List(PANE_EVENT)->GetRowCount() - 1);
    QVERIFY(!run.View()->IsRowSelected(1));
    // The focus in the sensor list: the view takes it.
    run.View()->setFocus();
    QCOMPARE(frame->GetFocusedPaneIndex(), -1);
    QVERIFY(frame->ExecuteIfEnabled(ID_EDIT_SELECT_ALL));
    for (int row = 0; row < run.View()->GetRowCount(); ++row) QVERIFY(run.View()->IsRowSelected(row));

    // The calibration pane is hidden, yet its ribbon export item is enabled by it.
    QVERIFY(!frame->IsPaneVisible(PANE_CALIBRATION));
    QVERIFY(run.List(PANE_CALIBRATION)->GetRowCount() > 0);
    QVERIFY(frame->QueryCommand(ID_BUTTON_EXPORT_TO_EXCEL_CALIBRATION).enabled);
    QVERIFY(frame->QueryCommand(ID_BUTTON_EXPORT_TO_EXCEL).enabled);
    // Toggle buttons carry the panes' visibility.
    QVERIFY(frame->QueryCommand(ID_BUTTON_VIEW_GRAPH).checked);
    QVERIFY(!frame->QueryCommand(ID_BUTTON_VIEW_CALIBRATION).checked);
  }

  void acceleratorKeys() {
    // Ctrl+P itself is tried in print_qtest.
    RunningApp run(QString::fromStdString(m_log->path()));
    QAction* print = run.Frame()->GetAccelerator(ID_FILE_PRINT);
    QVERIFY(print != nullptr);
    QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(run.Frame()->GetAccelerator(ID_NEXT_PANE)->shortcut(), QKeySequence(Qt::Key_F6));
    QCOMPARE(run.Frame()->GetAccelerator(ID_FILE_OPEN)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  }

  void fontNameAndSizeCombosAreChecked() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    QFontComboBox* fonts = frame->GetFontNameCombo();
    QVERIFY(fonts->count() > 0);
    const QString listed = fonts->itemText(fonts->count() - 1);

    // Another letter case selects the font; it is stored as the list writes it.
    fonts->setEditText(listed.toLower());
    QVERIFY(frame->OnCmdMsg(ID_COMBO_FONT_NAME));
    QCOMPARE(QString::fromStdString(run.App().m_preferencesFontName), listed);
    QCOMPARE(frame->GetSharedFont().family(), listed);

    fonts->setEditText(QStringLiteral("No Such Font 42"));
    QVERIFY(frame->OnCmdMsg(ID_COMBO_FONT_NAME));
    QCOMPARE(run.messages.Texts(),
             std::vector<std::string>{"The font 'No Such Font 42' is not available on your system!"});
    QCOMPARE(QString::fromStdString(run.App().m_preferencesFontName), listed);

    const struct {
      const char* text;
      int size;
    } sizes[] = {{"12pt", 12}, {"abc", 12}, {"500", 72}, {"1", 8}, {" 16", 16}};
    for (const auto& c : sizes) {
      frame->GetFontSizeCombo()->setEditText(QString::fromLatin1(c.text));
      QVERIFY(frame->OnCmdMsg(ID_COMBO_FONT_SIZE));
      QCOMPARE(run.App().m_preferencesFontSize, c.size);
      QCOMPARE(frame->GetFontSizeCombo()->currentText(), QString::number(c.size));
      QCOMPARE(frame->GetSharedFont().pointSize(), c.size);
    }
    // The sensor list's columns follow the font.
    QCOMPARE(run.View()->GetColumnScale(), frame->GetFontAverageWidth() * 0.155);
  }

  void timeFormatComboRefreshesEveryViewEvenWhenUnchanged() {
    RunningApp run(QString::fromStdString(m_log->path()));
    RecordingObserver observer;
    run.Doc().AddObserver(&observer);
    QComboBox* combo = run.Frame()->GetTimeFormatCombo();
    const int current = run.App().m_preferencesTimeFormat;
    QVERIFY(run.Frame()->OnCmdMsg(ID_COMBO_TIME_FORMAT));
    QCOMPARE(observer.updates.size(), std::size_t{1});
    QCOMPARE(observer.updates[0].second, int{HINT_TIME_FORMAT_CHANGED});

    for (int format : {0, 1}) {
      combo->setCurrentIndex(format);
      QVERIFY(run.Frame()->OnCmdMsg(ID_COMBO_TIME_FORMAT));
      QCOMPARE(run.App().m_preferencesTimeFormat, format);
      QCOMPARE(run.Frame()->GetRibbonBar()->GetElementText(ID_EDIT_DISPLAY_END),
               QStringLiteral("Stop: ") + Q(FormatDateTime(run.Doc().m_timeDisplayStop, format)));
      // The panes' time stamps stay whole in either format.
      for (int pane : {PANE_TABLE, PANE_EVENT}) {
        const CMFCListCtrlEx& list = run.List(pane)->GetList();
        const QString longest = format == 0 ? QStringLiteral("12/28/2088 11:59:59 PM") : QStringLiteral("12/28/2088 23:59:59");
        QVERIFY2(list.GetColumnWidth(0) >= list.GetCellWidthForText(longest), qPrintable(QString::number(pane)));
      }
    }
    // Text that names no format changes nothing.
    combo->setEditText(QStringLiteral("13 Hour"));
    QVERIFY(run.Frame()->OnCmdMsg(ID_COMBO_TIME_FORMAT));
    QCOMPARE(run.App().m_preferencesTimeFormat, 1);
    QCOMPARE(combo->currentText(), QStringLiteral("24 Hour"));
    Q_UNUSED(current);
    run.Doc().RemoveObserver(&observer);
  }

  void aLookIsStoredAtOnceAndPlainLooksKeepTheDockingMode() {
    RunningApp run;
    CMainFrame* frame = run.Frame();
    QVERIFY(frame->OnCmdMsg(ID_VIEW_APPLOOK_OFF_2003));
    QVERIFY(frame->dockOptions().testFlag(QMainWindow::AnimatedDocks));
    // A plain look leaves smart docking as it was.
    QVERIFY(frame->OnCmdMsg(ID_VIEW_APPLOOK_WIN_2000));
    QVERIFY(frame->dockOptions().testFlag(QMainWindow::AnimatedDocks));
    QCOMPARE(run.App().m_nAppLook, 205u);
    // The Style menu marks the one look in use as a radio item.
    frame->UpdateCommandUI();
    for (unsigned look : kStyleMenuOrder) {
      const QAction* action = frame->GetRibbonBar()->FindMenuCommand(static_cast<int>(look));
      QVERIFY(action != nullptr && action->actionGroup() != nullptr && action->actionGroup()->isExclusive());
      QCOMPARE(action->isChecked(), look == 205u);
    }
    // On disk before any exit, read by another settings object.
    const QSettings other(QStringLiteral("ZEV"), QStringLiteral("ZevSensorLogs"));
    QCOMPARE(other.value(QStringLiteral("Workspace/ApplicationLook")).toInt(), 205);
    QVERIFY(!other.contains(QStringLiteral("Workspace/m_preferencesTLayoutSaved")));
    // A choice from the menu moves the mark.
    frame->GetRibbonBar()->FindMenuCommand(ID_VIEW_APPLOOK_OFF_2003)->trigger();
    QCOMPARE(run.App().m_nAppLook, 208u);
    for (unsigned look : kStyleMenuOrder)
      QCOMPARE(frame->GetRibbonBar()->FindMenuCommand(static_cast<int>(look))->isChecked(), look == 208u);
  }

  void setGraphTimeRefusesAStartAfterTheStop() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsDoc& doc = run.Doc();
    const CMillisecondTime start = doc.m_timeDisplayStart, stop = doc.m_timeDisplayStop;

    bool checked = false;
    OnDialog([&](CDlgSetGraphTime& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Channel Start Time"));
      QCOMPARE(dialog.GetDurationField()->text(), QStringLiteral("2 days, 0:00:00"));
      QCOMPARE(dialog.GetStartField()->text(), Q(FormatDateTime(doc.Log().m_timeRecordStart, run.App().m_preferencesTimeFormat)));
      SetPickers(dialog, stop + 3600'000);
      dialog.OnBnClickedSet();
      QVERIFY(dialog.isVisible());  // refused: still open
      QCOMPARE(run.messages.messages.size(), std::size_t{1});
      QVERIFY(QString::fromStdString(run.messages.messages[0].first).startsWith(QStringLiteral("The start time cannot be later than the stop time")));
      Button(dialog, QStringLiteral("Use Record End"))->click();
      Button(dialog, QStringLiteral("Cancel"))->click();
      checked = true;
    });
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_EDIT_DISPLAY_START));
    QVERIFY(checked);
    QCOMPARE(doc.m_timeDisplayStart, start);
    QCOMPARE(doc.m_timeDisplayStop, stop);

    // One hour earlier is taken; the ribbon and the readings pane follow.
    OnDialog([&](CDlgSetGraphTime& dialog) {
      SetPickers(dialog, start - 3600'000);
      Button(dialog, QStringLiteral("Set"))->click();
    });
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_EDIT_DISPLAY_START));
    QCOMPARE(doc.m_timeDisplayStart, start - 3600'000);
    QCOMPARE(doc.m_timeDisplayStop, stop);
    QCOMPARE(run.List(PANE_TABLE)->GetRowCount(), static_cast<int>(doc.m_nDisplaySeconds));
    QCOMPARE(run.Frame()->GetRibbonBar()->GetElementText(ID_EDIT_DISPLAY_START),
             QStringLiteral("Start: ") + Q(FormatDateTime(doc.m_timeDisplayStart, run.App().m_preferencesTimeFormat)));
  }

  void aFailedOpenLeavesNothingOfTheEmptiedDocument() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsDoc& doc = run.Doc();
    const int rows = run.View()->GetRowCount();

    // A file that does not exist: the log stays fully usable.
    QVERIFY(!run.App().OpenDocumentFile(QStringLiteral("/nonexistent/none.ZEV")));
    QCOMPARE(run.messages.messages.size(), std::size_t{1});
    QVERIFY(doc.m_bLogLoaded);
    QCOMPARE(run.View()->GetRowCount(), rows);
    QVERIFY(run.List(PANE_EVENT)->GetRowCount() > 0);

    // A log cut inside its readings: the document empties itself, and so does the screen.
    std::ifstream in(m_log->path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    bytes.resize(bytes.size() / 2);
    TempFile cut{std::span<const uint8_t>(bytes)};
    QVERIFY(!run.App().OpenDocumentFile(QString::fromStdString(cut.path())));
    QVERIFY(!doc.m_bLogLoaded);
    QCOMPARE(run.messages.messages.size(), std::size_t{2});
    QCOMPARE(run.View()->GetRowCount(), 0);
    for (int pane = PANE_TABLE; pane < PANE_COUNT; ++pane) QCOMPARE(run.List(pane)->GetRowCount(), 0);
    QCOMPARE(run.List(PANE_EVENT)->windowTitle(), QStringLiteral("Channel Events"));
    QCOMPARE(run.Graph()->windowTitle(), QStringLiteral("Channel Graph"));
    QCOMPARE(run.Frame()->GetRibbonBar()->GetElementText(ID_EDIT_DISPLAY_START), QStringLiteral("Display Start Time"));
    QVERIFY(!run.Frame()->QueryCommand(ID_EDIT_DISPLAY_CURSOR).enabled);
    QVERIFY(!run.Frame()->QueryCommand(ID_BUTTON_EXPORT_TO_EXCEL).enabled);
    // Nothing is left to click that would make the document read what it no longer has.
    run.View()->OnListClick(1);
    QCOMPARE(doc.m_nCurrentChannel, -1);

    // The next good open shows everything again.
    QVERIFY(run.App().OpenDocumentFile(QString::fromStdString(m_log->path())));
    QCOMPARE(run.View()->GetRowCount(), rows);
    QVERIFY(run.List(PANE_EVENT)->GetRowCount() > 0);
  }

  void showingAPaneInASmallFrameNeverHidesThatPane() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    // The frame cannot be made smaller than its visible panes need: with only the events pane
    // left, 440 pixels are allowed, room for the sensor list and one bottom pane.
    frame->TogglePane(PANE_TABLE);
    QCoreApplication::processEvents();
    frame->resize(900, 440);
    QCoreApplication::processEvents();
    QCOMPARE(frame->height(), 440);
    for (int pane : {PANE_CONFIGURATION, PANE_CALIBRATION, PANE_SYSTEM_SETTING}) {
      frame->TogglePane(pane);
      QCoreApplication::processEvents();
      QVERIFY2(frame->IsPaneVisible(pane), qPrintable(QString::number(pane)));
      QVERIFY(frame->GetVisiblePanes().Contains(pane));
      QCOMPARE(frame->GetFocusedPaneIndex(), pane);
    }
    // Room was made from the oldest bottom panes; the events pane at the right stays.
    QVERIFY(!frame->IsPaneVisible(PANE_GRAPH));
    QVERIFY(!frame->IsPaneVisible(PANE_CONFIGURATION));
    QVERIFY(!frame->IsPaneVisible(PANE_CALIBRATION));
    QVERIFY(frame->IsPaneVisible(PANE_EVENT));
    QCOMPARE(frame->height(), 440);
  }

private:
  QTemporaryDir m_settingsDir;
  std::unique_ptr<TempFile> m_log;
};

QTEST_MAIN(AppCommandsTest)
#include "app_commands_qtest.moc"
