// What a user meets in the running program: ribbon clicks that must leave the keyboard focus in
// the pane, the layout after the font grows and shrinks again, the cursor rows in view right after
// start-up, the caption of the focused pane and a click on a caption, and the Set Graph Time
// dialog's layout and message.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include "AppTestSupport.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/DlgSetGraphTime.h"
#include "app/PrintLayout.h"
#include "app/SetGraphTime.h"
#include "document/Texts.h"
#include "panes/framework/DlgBackgroundStatus.h"
#endif

using namespace zev;
using namespace zev::testing;

namespace {

void ClickRibbon(CMainFrame* frame, int id) {
  auto* button = qobject_cast<QToolButton*>(frame->GetRibbonBar()->FindByID(id));
  QVERIFY(button != nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::processEvents();
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  QTest::keyClick(focus, key, modifiers);
  QCoreApplication::processEvents();
}

void SetFontSize(CMainFrame* frame, int size) {
  frame->GetFontSizeCombo()->setEditText(QString::number(size));
  QVERIFY(frame->OnCmdMsg(ID_COMBO_FONT_SIZE));
}

// Pixels of the caption bar drawn in the active colours.
int ActiveCaptionPixels(CDockablePaneEx* pane) {
  const QColor active = pane->palette().color(QPalette::Active, QPalette::Highlight);
  const QImage image = pane->grab(QRect(0, 0, pane->width(), pane->GetCaptionHeight())).toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == active ? 1 : 0;
  return count;
}

// A left click on a pane's caption, beside its title and away from its buttons.
void ClickCaption(CDockablePaneEx* pane) {
  const QRect caption = pane->GetCaptionRect();
  QVERIFY(!caption.isEmpty());
  QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(caption.left() + 8, caption.center().y()));
  QCoreApplication::processEvents();
}

// The cursor row of a list pane lies wholly inside the rows shown.
bool CursorRowInView(CListControlVirtualPane* pane) {
  const CMFCListCtrlEx& list = pane->GetList();
  const int row = pane->GetCursorRow();
  return row >= list.GetTopIndex() && row < list.GetTopIndex() + list.GetCountPerPage();
}

} // namespace

class AppFocusLayoutTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
    m_log = std::make_unique<TempFile>(WriteSmallSample());
  }
  void init() { ClearSettings(); }

  // Clicks on the ribbon's buttons leave the focus in the pane: Next Pane and Prev Pane step from
  // it, and Ctrl+A and Ctrl+C reach it, as after F6. A combo box holds the focus only while used.
  void ribbonClicksLeaveTheFocusInThePane() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    frame->FocusPane(PANE_TABLE, Qt::OtherFocusReason);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_TABLE});

    ClickRibbon(frame, ID_NEXT_PANE);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_EVENT});
    ClickRibbon(frame, ID_PREV_PANE);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_TABLE});

    // A dialog opened from the ribbon and cancelled: the focus returns to the pane.
    QTimer::singleShot(0, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) qobject_cast<QDialog*>(dialog)->reject();
    });
    ClickRibbon(frame, ID_EDIT_DISPLAY_START);
    frame->activateWindow();  // what the window manager does when the dialog has gone
    QTRY_COMPARE(frame->GetFocusedPaneIndex(), int{PANE_TABLE});
    CListControlVirtualPane* readings = run.List(PANE_TABLE);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(readings->GetSelection().size(), std::size_t{1});
    QCOMPARE(readings->GetSelection()[0].first, 0);
    QCOMPARE(readings->GetSelection()[0].last, readings->GetRowCount() - 1);
    QVERIFY(!run.View()->IsRowSelected(1));  // not the sensor list's

    // A click on the ribbon beside its buttons, on a category tab and on a pane toggle's panel.
    CRibbonBar* ribbon = frame->GetRibbonBar();
    QTabBar* tabs = ribbon->GetTabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    CRibbonPanel* panel = ribbon->GetPanels(0).value(2);
    QVERIFY(panel != nullptr);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, panel->height() - 3));
    QCoreApplication::processEvents();
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_TABLE});
    QSignalSpy ended(frame->GetBackgroundStatusDialog(), &CDlgBackgroundStatus::JobEnded);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(frame->GetBackgroundStatusDialog()->windowTitle().startsWith(QStringLiteral("Copy Channel 1A Sensor Readings")));
    QVERIFY(ended.wait(30000) || ended.count() > 0);
    frame->activateWindow();  // the progress window has gone
    QTRY_COMPARE(frame->GetFocusedPaneIndex(), int{PANE_TABLE});

    // The size combo takes the focus while the user types into it; Enter applies the size and
    // gives the focus back.
    ribbon->SetActiveCategory(1);
    QTest::qWait(20);
    QComboBox* size = frame->GetFontSizeCombo();
    QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
    QVERIFY(size->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == size);
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("12"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(run.App().m_preferencesFontSize, 12);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_TABLE});
  }

  // The font made large and then small again: every least height and the frame's least size are
  // those of the small font once more, worked out from the font itself (not from the next paint);
  // the graph and the readings pane lie apart.
  void leastSizesFollowTheFontBothWays() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    CPaneSensorGraph* graph = run.Graph();
    CListControlVirtualPane* readings = run.List(PANE_TABLE);
    SetFontSize(frame, 20);
    QTest::qWait(50);
    frame->resize(frame->minimumSize() + QSize(10, 10));  // the user's own size, which 72 points cannot keep
    QTest::qWait(20);
    const QSize size20 = frame->size();
    const int graph20 = graph->GetMinimumHeight();
    const int readings20 = readings->GetMinimumHeight();
    const QSize frame20 = frame->minimumSize();

    SetFontSize(frame, 72);
    const int graph72 = graph->GetMinimumHeight();  // before any paint in the new font
    QVERIFY2(graph72 > graph20, qPrintable(QStringLiteral("%1 %2").arg(graph72).arg(graph20)));
    QTest::qWait(50);
    QCOMPARE(graph->GetMinimumHeight(), graph72);
    QVERIFY(readings->GetMinimumHeight() > readings20);
    QVERIFY(frame->width() > size20.width());  // the larger font needs a wider frame

    SetFontSize(frame, 20);
    QCOMPARE(graph->GetMinimumHeight(), graph20);
    QTest::qWait(50);
    QCOMPARE(graph->GetMinimumHeight(), graph20);
    QCOMPARE(graph->minimumHeight(), std::max(graph20, 100));
    QCOMPARE(readings->minimumHeight(), std::max(readings20, 100));
    QCOMPARE(frame->minimumSize(), frame20);
    QCOMPARE(frame->size(), size20);  // back to the size it had
    QVERIFY(graph->height() >= graph20);
    QVERIFY2(!InFrame(frame, graph).intersects(InFrame(frame, readings)),
             qPrintable(QStringLiteral("graph %1+%2, readings at %3").arg(InFrame(frame, graph).top()).arg(graph->height()).arg(InFrame(frame, readings).top())));
  }

  // More panes than the screen holds at their least heights in a large font: they share the room
  // there is, each inside the frame, none over another or over the sensor list; a smaller font
  // gives them their least heights back.
  void panesShareTheScreenRatherThanOverlap() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    for (int index : {PANE_MAIN_RELAYS_CONFIGURATIONS, PANE_CARD_RELAYS_CONFIGURATIONS, PANE_HARDWARE_STATE}) {
      CDockablePaneEx* pane = frame->GetPane(index);
      frame->addDockWidget(Qt::BottomDockWidgetArea, pane, Qt::Vertical);
      pane->show();
    }
    // The first pane (or the sensor list) that leaves the frame or lies over another; empty: none.
    const auto firstOverlap = [&] {
      QList<QWidget*> shown{run.View()};
      for (int i = 0; i < PANE_COUNT; ++i)
        if (frame->IsPaneVisible(i) && !frame->GetPane(i)->isFloating()) shown << frame->GetPane(i);
      if (shown.size() < 7) return QStringLiteral("only %1 shown").arg(shown.size());
      for (int a = 0; a < shown.size(); ++a) {
        const QRect ra = InFrame(frame, shown[a]);
        if (!frame->rect().contains(ra)) return shown[a]->windowTitle() + QStringLiteral(" leaves the frame");
        for (int b = a + 1; b < shown.size(); ++b)
          if (ra.intersects(InFrame(frame, shown[b]))) return shown[a]->windowTitle() + " over " + shown[b]->windowTitle();
      }
      return QString();
    };
    for (int size : {8, 20, 36, 8}) {
      SetFontSize(frame, size);
      // The dock layout may animate its way there.
      QTRY_COMPARE_WITH_TIMEOUT(firstOverlap(), QString(), 3000);
    }
    // With the three panes gone the rest fit at their least heights again.
    for (int index : {PANE_MAIN_RELAYS_CONFIGURATIONS, PANE_CARD_RELAYS_CONFIGURATIONS, PANE_HARDWARE_STATE})
      frame->GetPane(index)->hide();
    CListControlVirtualPane* readings = run.List(PANE_TABLE);
    QTRY_COMPARE(readings->minimumHeight(), std::max(readings->GetMinimumHeight(), 100));
  }

  // With a log named on the command line, and again with the layout restored on the next run, the
  // readings and events panes open with their cursor rows in view.
  void cursorRowsAreInViewAfterStartUp() {
    for (int run = 0; run < 2; ++run) {
      RunningApp app(QString::fromStdString(m_log->path()));
      QTest::qWait(20);
      for (int pane : {PANE_TABLE, PANE_EVENT}) {
        CListControlVirtualPane* list = app.List(pane);
        QVERIFY(list->GetCursorRow() > 0);
        QVERIFY2(CursorRowInView(list), qPrintable(QStringLiteral("run %1 pane %2: row %3, top %4, %5 per page")
                                                        .arg(run).arg(pane).arg(list->GetCursorRow())
                                                        .arg(list->GetList().GetTopIndex())
                                                        .arg(list->GetList().GetCountPerPage())));
      }
    }
  }

  // After F6, Shift+F6 or a click, the focused pane's caption (and only its) is drawn active.
  void theFocusedPaneCaptionIsActive() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    const auto verifyActive = [&](int active) {
      for (int i = 0; i < PANE_COUNT; ++i) {
        CDockablePaneEx* pane = frame->GetPane(i);
        if (!frame->IsPaneVisible(i)) continue;
        QCOMPARE(pane->IsActivePane(), i == active);
        const int pixels = ActiveCaptionPixels(pane);
        if (i == active)
          QVERIFY2(pixels > pane->width(), qPrintable(QString::number(i)));
        else
          QCOMPARE(pixels, 0);
      }
    };
    frame->FocusView(Qt::OtherFocusReason);
    verifyActive(-1);
    PressKey(Qt::Key_F6);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_GRAPH});
    verifyActive(PANE_GRAPH);
    PressKey(Qt::Key_F6);
    verifyActive(PANE_TABLE);
    PressKey(Qt::Key_F6, Qt::ShiftModifier);
    verifyActive(PANE_GRAPH);
    CListControlVirtualPane* events = run.List(PANE_EVENT);
    QTest::mouseClick(events->GetList().viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QCoreApplication::processEvents();
    verifyActive(PANE_EVENT);
    PressKey(Qt::Key_F6, Qt::ShiftModifier);
    PressKey(Qt::Key_F6, Qt::ShiftModifier);
    PressKey(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(frame->GetFocusedPaneIndex(), -1);  // the sensor list
    verifyActive(-1);
  }

  // A click on any pane's caption makes it the focused pane, as a click inside it would, whichever
  // pane or the sensor list had the focus: its graph or list takes the keyboard focus, the caption
  // cue moves, the cursor stays, and Ctrl+P previews that pane.
  void captionClickFocusesThePane() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    CZevSensorLogsView* view = run.View();
    const struct {
      int kind;
      QString title;  // how the preview's title ends
    } printed[PANE_COUNT] = {
        {PRINT_GRAPH, QStringLiteral("Channel 1A Graph")},
        {PRINT_TABLE, QStringLiteral("Channel 1A Sensor Readings")},
        {PRINT_EVENT, QStringLiteral("Channel 1A Events")},
        {PRINT_CALIBRATION, QStringLiteral("Channel 1A Calibrations")},
        {PRINT_CONFIGURATION, QStringLiteral("Channel 1A Configurations")},
        {PRINT_CHANNEL_MAIN_RELAYS_CONFIGURATION, QStringLiteral("Channel 1A Main Relay Configurations")},
        {PRINT_CHANNEL_CARD_RELAYS_CONFIGURATION, QStringLiteral("Channel 1A Card Relay Configurations")},
        {PRINT_SYSTEM_SETTING, QStringLiteral("System Settings")},
        {PRINT_HARDWARE_STATE, QStringLiteral("Hardware State")},
    };
    const CMillisecondTime cursor = run.Doc().m_timeCursor;
    int previous = -1;  // the sensor list
    for (int i = 0; i < PANE_COUNT; ++i) {
      if (!frame->IsPaneVisible(i)) frame->TogglePane(i);
      // The focus starts where the last click left it, or in the sensor list once that pane has
      // made room for this one.
      if (previous >= 0 && frame->IsPaneVisible(previous))
        frame->FocusPane(previous, Qt::OtherFocusReason);
      else
        frame->FocusView(Qt::OtherFocusReason);
      QCoreApplication::processEvents();
      QVERIFY(frame->GetFocusedPaneIndex() != i);

      CDockablePaneEx* pane = frame->GetPane(i);
      ClickCaption(pane);
      QCOMPARE(frame->GetFocusedPaneIndex(), i);
      QVERIFY(pane->IsActivePane());
      QWidget* content = i == PANE_GRAPH ? run.Graph()->findChild<QWidget*>(QStringLiteral("graph"))
                                         : static_cast<QWidget*>(&run.List(i)->GetList());
      QCOMPARE(QApplication::focusWidget(), content);
      QVERIFY(run.Doc().m_timeCursor == cursor);

      QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
      QVERIFY(frame->IsPrintPreviewOpen());
      QCOMPARE(view->m_nPrintKind, printed[i].kind);
      QVERIFY2(Q(view->GetPrintTitle()).endsWith(printed[i].title), qPrintable(Q(view->GetPrintTitle())));
      frame->ClosePrintPreview();
      QCoreApplication::processEvents();
      previous = i;
    }
  }

  // The captions follow the shared font as it grows and shrinks: shown, hidden or floating, and
  // with a pane other than the first focused, every caption has the font and one caption height,
  // which is the height laid out.
  void captionsFollowTheFontBothWays() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    CDockablePaneEx* floating = frame->GetPane(PANE_CONFIGURATION);
    floating->setFloating(true);
    floating->show();
    QVERIFY(QTest::qWaitForWindowExposed(floating));
    frame->FocusPane(PANE_EVENT, Qt::OtherFocusReason);
    QTRY_COMPARE(frame->GetFocusedPaneIndex(), int{PANE_EVENT});
    int lastHeight = 0;
    for (int size : {72, 8, 72}) {
      SetFontSize(frame, size);
      QTest::qWait(20);
      QVERIFY(!frame->IsPaneVisible(PANE_CALIBRATION));
      QVERIFY(floating->isFloating());
      const QFont font = frame->GetSharedFont();
      const int height = frame->GetPane(PANE_GRAPH)->GetCaptionHeight();
      for (int i = 0; i < PANE_COUNT; ++i) {
        CDockablePaneEx* pane = frame->GetPane(i);
        const QString what = QStringLiteral("%1 pt, pane %2").arg(size).arg(i);
        QVERIFY2(pane->font() == font, qPrintable(what + ": " + pane->font().toString()));
        QVERIFY2(pane->GetCaptionHeight() == height, qPrintable(what));
        const QRect caption = pane->GetCaptionRect();
        if (!pane->isHidden() && !caption.isEmpty()) QVERIFY2(caption.height() == height, qPrintable(what));
      }
      QVERIFY(size == 8 ? height < lastHeight : height > lastHeight);
      lastHeight = height;
    }
  }

  // The caption of a floating pane, where the pane draws it (a platform without native frames for
  // floating docks, such as X11): a click makes the pane's window the active one and the pane the
  // focused one.
  void captionClickFocusesAFloatingPane() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    for (int i : {PANE_GRAPH, PANE_EVENT}) {
      CDockablePaneEx* pane = frame->GetPane(i);
      pane->setFloating(true);
      QVERIFY(QTest::qWaitForWindowExposed(pane));
      if (pane->GetCaptionRect().isEmpty()) QSKIP("floating panes have native frames here");
      frame->FocusView(Qt::OtherFocusReason);
      QTRY_COMPARE(frame->GetFocusedPaneIndex(), -1);
      ClickCaption(pane);
      QTRY_COMPARE(frame->GetFocusedPaneIndex(), i);
      QVERIFY(pane->isActiveWindow());
      QTRY_VERIFY(pane->IsActivePane());
      pane->setFloating(false);
    }
  }

  // "Use Record Start" sits on the row of the record start, "Use Record End" on that of the
  // record end, each right of its field; the length's row has no button.
  void setGraphTimeButtonsBesideTheirFields() {
    RunningApp run(QString::fromStdString(m_log->path()));
    QRect useStart, useEnd, start, stop, duration;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CDlgSetGraphTime*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      useStart = InFrame(dialog, dialog->GetUseRecordStartButton());
      useEnd = InFrame(dialog, dialog->GetUseRecordEndButton());
      start = InFrame(dialog, dialog->GetStartField());
      stop = InFrame(dialog, dialog->GetStopField());
      duration = InFrame(dialog, dialog->GetDurationField());
      dialog->reject();
    });
    QVERIFY(run.Frame()->OnCmdMsg(ID_EDIT_DISPLAY_START));
    QVERIFY(!duration.isEmpty());
    for (const auto& [button, field] : {std::pair{useStart, start}, std::pair{useEnd, stop}}) {
      QVERIFY(std::abs(button.center().y() - field.center().y()) <= 2);
      QVERIFY(button.left() > field.right());
      QVERIFY(button.bottom() < duration.top());
    }
  }

  // The refusal of a start after the stop, wrapped at any width, never breaks inside the date and
  // time it names.
  void startAfterStopMessageKeepsItsTimeWhole() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsDoc& doc = run.Doc();
    const std::string utf8 = CheckPickedDisplayTime(doc, ID_EDIT_DISPLAY_START, doc.m_timeDisplayStop + 60'000, 0);
    const QString text = QString::fromStdString(utf8);
    const QString time = Q(FormatDateTime(doc.m_timeDisplayStop, 0));
    QString pattern = QRegularExpression::escape(time);
    pattern.replace(QStringLiteral("\\ "), QStringLiteral("[ \\x{00A0}]"));
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    const int from = static_cast<int>(match.capturedStart());
    const QString unbroken = match.captured();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ZevSensorLogs"), text, QMessageBox::Ok);
    const QFontMetrics metrics(box.font());
    const QString firstLine = text.section(u'\n', 0, 0);
    // From a width that cuts the line in the middle of the time to one that holds it whole.
    const int prefix = metrics.horizontalAdvance(text.left(from));
    for (int width = prefix + 5; width < metrics.horizontalAdvance(firstLine) + 5; width += 3) {
      QTextLayout layout(firstLine, box.font());
      QTextOption option;
      option.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int start = line.textStart();
        QVERIFY2(start <= from || start >= from + unbroken.size(), qPrintable(QStringLiteral("width %1").arg(width)));
      }
      layout.endLayout();
    }
  }

private:
  QTemporaryDir m_settingsDir;
  std::unique_ptr<TempFile> m_log;
};

QTEST_MAIN(AppFocusLayoutTest)
#include "app_focus_layout_qtest.moc"
