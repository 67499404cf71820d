// Printing in the running program: printouts written to PDF files (page count, title, footer and
// a cell, read back with poppler's pdfinfo and pdftotext), the kind chosen from the focus, the
// preview in place of the panes with its commands, Print Setup reopening it, the preview's Print,
// the page cap message and the Printing window's Cancel.
#include <QProcess>
#include <QtTest>

#include "AppTestSupport.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/PrintLayout.h"
#include "app/PrintPage.h"
#include "app/PrintPreview.h"
#include "app/PrintingWindow.h"
#include "app/RibbonBar.h"
#include "support/FileTargets.h"
#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/framework/ListRowSource.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTabBar>
#include <QToolButton>

#include <filesystem>
#include <functional>

#include <sys/mount.h>
#endif

using namespace zev;
using namespace zev::testing;
namespace fs = std::filesystem;

namespace {

bool HavePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

int PdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  if (!p.waitForFinished(30000)) return -1;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

QString PdfTitle(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  if (!p.waitForFinished(30000)) return {};
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
  return {};
}

QString PdfText(const QString& path, int page) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

void ToPdf(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
}

// Previews the readings and prints its pages 1 .. pages to the PDF file at path through the
// preview's Print, as the print dialog's "Print to File (PDF)" does; the messages shown.
std::vector<std::string> PrintToPdfFromPreview(RunningApp& run, const QString& path, int pages) {
  run.View()->SetPrintDialogHook([path, pages](QPrinter& printer, int, int& from, int& to) {
    ToPdf(printer, path);
    from = 1;
    to = pages;
    return true;
  });
  run.messages.messages.clear();
  if (!run.Frame()->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_TABLE) || run.Frame()->GetPrintPreview()->GetPageCount() < pages ||
      !run.Frame()->ExecuteIfEnabled(AFX_ID_PREVIEW_PRINT))
    return {"not printed"};
  return run.messages.Texts();
}

} // namespace

class PrintTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
    m_log = std::make_unique<TempFile>(WriteSmallSample());
  }
  void init() { ClearSettings(); }

  // The events of channel 1 printed to a PDF file: every page, the title, the footer of page 3
  // and the first cell of page 3 as the pane's rows give it.
  void listPrintsToPdf() {
    if (!HavePoppler()) QSKIP("pdfinfo / pdftotext (poppler-utils) are not installed");
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsView* view = run.View();
    view->m_nPrintKind = PRINT_TABLE;
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = m_settingsDir.filePath(QStringLiteral("readings.pdf"));
    ToPdf(printer, pdf);
    std::unique_ptr<CPrintout> printout = view->BeginPrinting(printer);
    QVERIFY(printout != nullptr);
    const int pages = printout->GetPageCount();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // The whole printout is the row count in pages of R - 1 rows.
    const PrintPlan& plan = printout->GetPlan();
    QCOMPARE(plan.nRowCount, run.List(PANE_TABLE)->GetRowCount());
    // The cells come through the printout's own reader: the pane's display caches (which an
    // export or copy of the pane may be reading too) are left as they were.
    const CRowCaches before = run.List(PANE_TABLE)->GetCaches();
    QCOMPARE(PrintPages(*printout, printer, 1, 3), PrintResult::Printed);
    const CRowCaches& after = run.List(PANE_TABLE)->GetCaches();
    QCOMPARE(after.m_nChunkFirst, before.m_nChunkFirst);
    QCOMPARE(after.m_nChunkCount, before.m_nChunkCount);
    QCOMPARE(after.m_nWindowFirst, before.m_nWindowFirst);
    QCOMPARE(after.m_nWindowCount, before.m_nWindowCount);
    QCOMPARE(PdfPages(pdf), 3);

    const QString text = PdfText(pdf, 3);
    const std::u16string title = view->GetPrintTitle();
    QVERIFY2(text.contains(Q(title)), qPrintable(text.left(300)));
    QVERIFY(Q(title).endsWith(QStringLiteral(" Channel %1 Sensor Readings").arg(Q(run.Doc().GetChannelName()))));
    QVERIFY(text.contains(QStringLiteral("Page 3 of %1").arg(pages)));
    const std::vector<PrintBlock> blocks = BlocksOfPage(plan, 3);
    QCOMPARE(blocks.size(), std::size_t{1});
    CRowReader reader(run.List(PANE_TABLE)->GetRowSource());
    const int first = plan.arrColumnGroups[blocks[0].group].arrColumnIndex[0];
    const QString cell = QString::fromUtf16(reader.GetCellText(blocks[0].firstRow, first));
    QVERIFY(!cell.isEmpty());
    QVERIFY2(text.contains(cell), qPrintable(cell));
    // The on-screen list followed the printout to the last row drawn.
    CMFCListCtrlEx& list = run.List(PANE_TABLE)->GetList();
    const int last = blocks[0].endRow - 1;
    QVERIFY(last >= list.GetTopIndex() && last <= list.GetTopIndex() + list.GetCountPerPage());

    // "Reverse" in the print dialog: the last page of the range comes first.
    const QString reversed = m_settingsDir.filePath(QStringLiteral("reversed.pdf"));
    ToPdf(printer, reversed);
    printer.setPageOrder(QPrinter::LastPageFirst);
    QCOMPARE(PrintPages(*printout, printer, 2, 3), PrintResult::Printed);
    QCOMPARE(PdfPages(reversed), 2);
    QVERIFY(PdfText(reversed, 1).contains(QStringLiteral("Page 3 of %1").arg(pages)));
    QVERIFY(PdfText(reversed, 2).contains(QStringLiteral("Page 2 of %1").arg(pages)));
  }

  // A cell too wide for its printed column is cut at its end with an ellipsis, never at both
  // edges (a reading cut at its start reads as another number); its title likewise.
  void cellsCutOnPaperEndWithAnEllipsis() {
    if (!HavePoppler()) QSKIP("pdfinfo / pdftotext (poppler-utils) are not installed");
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsView* view = run.View();
    CListControlVirtualPane* pane = run.List(PANE_TABLE);
    constexpr int kReading = 1;  // "Reading": "20.92 %VOL" and the like
    QCOMPARE(pane->GetList().GetHeaderCtrl()->GetColumnTitle(kReading), QStringLiteral("Reading"));
    pane->GetList().SetColumnWidth(kReading, pane->GetList().GetCellWidthForText(QStringLiteral("20.9")));
    view->m_nPrintKind = PRINT_TABLE;
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = m_settingsDir.filePath(QStringLiteral("cut.pdf"));
    ToPdf(printer, pdf);
    std::unique_ptr<CPrintout> printout = view->BeginPrinting(printer);
    QVERIFY(printout != nullptr);
    QCOMPARE(PrintPages(*printout, printer, 1, 1), PrintResult::Printed);
    const QString text = PdfText(pdf, 1);
    const QString reading = QString::fromUtf16(printout->GetSource().cellText(0, kReading));
    QVERIFY2(reading.size() > 4, qPrintable(reading));
    // The cell keeps room for "20" and the ellipsis.
    QVERIFY2(text.contains(reading.left(2) + QChar(0x2026)), qPrintable(reading + QStringLiteral(" in:\n") + text.left(600)));
    QVERIFY2(!text.contains(reading), qPrintable(reading));
  }

  // A cell shown whole on screen prints whole: the printed widths follow the on-screen ones
  // by the fonts' exact average widths (rounded screen widths cut dates at both ends).
  void printedCellsHoldTheTextsWholeOnScreen() {
    RunningApp run(QString::fromStdString(m_log->path()));
    QPrinter printer(QPrinter::HighResolution);
    QFont font(QString::fromStdString(run.App().m_preferencesFontName));
    font.setPointSize(run.App().m_preferencesFontSize);
    const QFontMetrics metrics(font, &printer);
    for (int kind : {PRINT_TABLE, PRINT_EVENT, PRINT_SENSOR_LIST}) {
      run.View()->m_nPrintKind = kind;
      std::unique_ptr<CPrintout> printout = run.View()->BeginPrinting(printer);
      const PrintPlan& plan = printout->GetPlan();
      const PrintSource& source = printout->GetSource();
      for (int g = 0; g < static_cast<int>(plan.arrColumnGroups.size()); ++g) {
        const PrintBlockGeometry geometry = LayoutPrintBlock(plan, {g, 0, 1}, plan.rectBody.top);
        const PRINT_COLUMN_GROUP& group = plan.arrColumnGroups[g];
        for (int j = 0; j < group.nColumnCount; ++j) {
          const QString text = QString::fromUtf16(source.cellText(0, group.arrColumnIndex[j]));
          // A text the screen cuts (its column keeps its scaled width) is cut on paper too.
          if (source.list->GetCellWidthForText(text) > source.list->GetColumnWidth(group.arrColumnIndex[j])) continue;
          QVERIFY2(metrics.horizontalAdvance(text) <= geometry.cellRight[j] - geometry.cellLeft[j],
                   qPrintable(QStringLiteral("kind %1: %2").arg(kind).arg(text)));
        }
      }
    }
  }

  // Every page of short and wide printouts on small and wide papers, drawn as the preview draws
  // it: no ink right of the body, and below stacked blocks none until the footer (the pen's half
  // width aside).
  void tablesStayWithinTheBodyOnPaper() {
    RunningApp run(QString::fromStdString(m_log->path()));
    struct Paper {
      QPageSize::PageSizeId size;
      QPageLayout::Orientation orientation;
    } papers[] = {{QPageSize::A6, QPageLayout::Portrait}, {QPageSize::A3, QPageLayout::Landscape}};
    constexpr int kHalfPen = 3;
    for (const Paper& paper : papers) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setResolution(72);
      printer.setPageSize(QPageSize(paper.size));
      printer.setPageOrientation(paper.orientation);
      for (int kind : {PRINT_CONFIGURATION, PRINT_SYSTEM_SETTING, PRINT_SENSOR_LIST, PRINT_HARDWARE_STATE}) {
        run.View()->m_nPrintKind = kind;
        std::unique_ptr<CPrintout> printout = run.View()->BeginPrinting(printer);
        QVERIFY(printout != nullptr);
        const PrintPlan& plan = printout->GetPlan();
        QImage image(printout->GetPageSize(), QImage::Format_RGB32);
        const int dpm = static_cast<int>(std::lround(printout->GetResolution() / 0.0254));
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        for (int page = 1; page <= plan.nPageCount; ++page) {
          image.fill(Qt::white);
          {
            QPainter painter(&image);
            printout->PrintPage(painter, page);
          }
          const QString where = QStringLiteral("kind %1, %2 x %3, page %4")
                                    .arg(kind)
                                    .arg(image.width())
                                    .arg(image.height())
                                    .arg(page);
          const int blankBelow = plan.bGroupsStacked ? plan.rectBody.bottom + kHalfPen : plan.rectFooter.top;
          for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
              const bool outside = x > plan.rectBody.right + kHalfPen || (y > blankBelow && y < plan.rectFooter.top);
              if (outside && image.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(where + QStringLiteral(": ink at %1, %2").arg(x).arg(y)));
            }
          }
        }
      }
    }
  }

  void sensorListAndGraphPrint() {
    if (!HavePoppler()) QSKIP("pdfinfo / pdftotext (poppler-utils) are not installed");
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsView* view = run.View();
    QPrinter printer(QPrinter::HighResolution);

    view->m_nPrintKind = PRINT_SENSOR_LIST;
    const QString list = m_settingsDir.filePath(QStringLiteral("list.pdf"));
    ToPdf(printer, list);
    std::unique_ptr<CPrintout> printout = view->BeginPrinting(printer);
    QCOMPARE(printout->GetPageCount(), 1);
    QCOMPARE(PrintPages(*printout, printer, 1, 1), PrintResult::Printed);
    const QString text = PdfText(list, 1);
    QVERIFY(text.contains(QStringLiteral("Sensor List on")));
    QVERIFY(text.contains(Q(view->GetRowTexts(2)[0])));
    QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));

    view->m_nPrintKind = PRINT_GRAPH;
    const QString graph = m_settingsDir.filePath(QStringLiteral("graph.pdf"));
    ToPdf(printer, graph);
    printout = view->BeginPrinting(printer);
    QCOMPARE(printout->GetPageCount(), 1);
    QVERIFY(printout->GetPlan().rectBody.Height() >= 15 * printout->GetPlan().nLineHeight);
    QCOMPARE(PrintPages(*printout, printer, 1, 1), PrintResult::Printed);
    QCOMPARE(PdfPages(graph), 1);
    const QString graphText = PdfText(graph, 1);
    QVERIFY(graphText.contains(QStringLiteral("Channel %1 Graph").arg(Q(run.Doc().GetChannelName()))));
    QVERIFY(graphText.contains(QStringLiteral("Page 1 of 1")));
  }

  void kindFromTheFocusAndTheTenItems() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    CZevSensorLogsView* view = run.View();
    QCOMPARE(view->m_nPrintKind, -1);

    const struct {
      int pane;  // -1: the sensor list
      int kind;
    } focus[] = {{-1, PRINT_SENSOR_LIST}, {PANE_GRAPH, PRINT_GRAPH}, {PANE_EVENT, PRINT_EVENT},
                 {PANE_TABLE, PRINT_TABLE}};
    for (const auto& f : focus) {
      if (f.pane < 0) frame->FocusView(Qt::OtherFocusReason);
      else frame->FocusPane(f.pane, Qt::OtherFocusReason);
      QCoreApplication::processEvents();
      QCOMPARE(frame->GetFocusedPaneIndex(), f.pane);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
      QVERIFY(frame->IsPrintPreviewOpen());
      QCOMPARE(view->m_nPrintKind, f.kind);
      QVERIFY(frame->OnCmdMsg(AFX_ID_PREVIEW_CLOSE));
      QVERIFY(!frame->IsPrintPreviewOpen());
      // The focus goes back where it was, so the keys reach that pane again.
      QCoreApplication::processEvents();
      QCOMPARE(frame->GetFocusedPaneIndex(), f.pane);
    }

    // Each item sets its own kind: the graph's id lies below the readings', its kind above.
    const struct {
      int id, kind;
    } items[] = {{ID_FILE_PRINT_PREVIEW_SENSOR_LIST, 0}, {ID_FILE_PRINT_PREVIEW_EVENT, 1},
                 {ID_FILE_PRINT_PREVIEW_GRAPH, 3},        {ID_FILE_PRINT_PREVIEW_TABLE, 2},
                 {ID_FILE_PRINT_PREVIEW_CONFIGURATION, 4}, {ID_FILE_PRINT_PREVIEW_CALIBRATION, 5},
                 {ID_FILE_PRINT_PREVIEW_CHANNEL_MAIN_RELAYS_CONFIGURATION, 6},
                 {ID_FILE_PRINT_PREVIEW_CHANNEL_CARD_RELAYS_CONFIGURATION, 7},
                 {ID_FILE_PRINT_PREVIEW_SYSTEM_SETTING, 8}, {ID_FILE_PRINT_PREVIEW_HARDWARE_STATE, 9}};
    for (const auto& item : items) {
      QVERIFY(frame->ExecuteIfEnabled(item.id));
      QVERIFY(frame->IsPrintPreviewOpen());
      QCOMPARE(view->m_nPrintKind, item.kind);
      QVERIFY(frame->GetPrintPreview()->GetPageCount() >= 1);
      frame->ClosePrintPreview();
    }

    // The menus of the application button and of the quick access toolbar list them in order,
    // under their label, which shows in every look (a menu section's title does not).
    QStringList expected{QStringLiteral("Print pane"), QStringLiteral("Sensor List"), QStringLiteral("Events"), QStringLiteral("Sensor Readings"),
                         QStringLiteral("Graph"), QStringLiteral("Configurations"), QStringLiteral("Calibrations"),
                         QStringLiteral("Channel Main Relay Configurations"),
                         QStringLiteral("Channel Card Relay Configurations"), QStringLiteral("System Settings"),
                         QStringLiteral("Hardware State")};
    auto* quick = qobject_cast<QToolButton*>(frame->GetRibbonBar()->FindByID(ID_FILE_PRINT_PREVIEW));
    QVERIFY(quick != nullptr && quick->menu() != nullptr);
    QMenu* submenu = frame->GetRibbonBar()->FindMenuCommand(ID_FILE_PRINT_PREVIEW)->menu();
    QVERIFY(submenu != nullptr);
    for (QMenu* menu : {quick->menu(), submenu}) {
      QStringList texts;
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
      QCOMPARE(texts, expected);
      menu->popup(frame->mapToGlobal(QPoint(10, 10)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      bool labelShown = false;
      for (QLabel* label : menu->findChildren<QLabel*>())
        labelShown = labelShown || (label->isVisible() && label->text() == QStringLiteral("Print pane"));
      menu->hide();
      QVERIFY(labelShown);
    }
  }

  void commandsWhilePreviewIsOpen() {
    {
      RunningApp empty;
      QVERIFY(!empty.Frame()->QueryCommand(ID_FILE_PRINT).enabled);
      QVERIFY(!empty.Frame()->QueryCommand(ID_FILE_PRINT_PREVIEW_GRAPH).enabled);
      QVERIFY(empty.Frame()->QueryCommand(ID_FILE_PRINT_SETUP).enabled);
    }
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    const int printIds[] = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW_SENSOR_LIST,
                            ID_FILE_PRINT_PREVIEW_HARDWARE_STATE, ID_FILE_PRINT_PREVIEW_GRAPH};
    for (int id : printIds) QVERIFY2(frame->QueryCommand(id).enabled, qPrintable(QString::number(id)));
    // The Print items of the panes' context menus too.
    bool enabled = false;
    QVERIFY(run.List(PANE_EVENT)->OnUpdateCommand(ID_FILE_PRINT, enabled) && enabled);

    QVERIFY(frame->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_EVENT));
    QCoreApplication::processEvents();
    CPrintPreview* preview = frame->GetPrintPreview();
    QVERIFY(preview != nullptr && preview->isVisible());
    // In place of the view and of every pane.
    QVERIFY(!run.View()->isVisible());
    for (int pane = 0; pane < PANE_COUNT; ++pane) QVERIFY(!frame->GetPane(pane)->isVisible());
    for (int id : printIds) QVERIFY2(!frame->QueryCommand(id).enabled, qPrintable(QString::number(id)));
    QVERIFY(run.List(PANE_EVENT)->OnUpdateCommand(ID_FILE_PRINT, enabled) && !enabled);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(frame->GetPrintPreview(), preview);
    // The ribbon shows the preview's category alone.
    CRibbonBar* ribbon = frame->GetRibbonBar();
    QCOMPARE(ribbon->GetCategoryName(ribbon->GetActiveCategory()), QStringLiteral("Print Preview"));
    QVERIFY(!ribbon->GetTabBar()->isTabVisible(0));
    QVERIFY(frame->QueryCommand(AFX_ID_PREVIEW_PRINT).enabled);
    QVERIFY(frame->QueryCommand(ID_PREVIEW_PRINT_SETUP).enabled);
    QCOMPARE(ribbon->GetElementText(ID_PREVIEW_PRINT_SETUP), QStringLiteral("Print Set&up"));

    // The page is drawn: its rules and texts show dark on the white sheet.
    {
      preview->resize(frame->size());
      const QImage shot = preview->grab().toImage();
      int dark = 0;
      // Inside the sheet, away from its edge and shadow: the upper middle holds the table.
      for (int y = shot.height() * 15 / 100; y < shot.height() / 2; ++y)
        for (int x = shot.width() * 40 / 100; x < shot.width() * 60 / 100; ++x)
          dark += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
      QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
    }

    // Paging and the page number shown.
    const int pages = preview->GetPageCount();
    QCOMPARE(preview->GetStatusText(), QStringLiteral("Page 1 of %1").arg(pages));
    QVERIFY(!frame->QueryCommand(AFX_ID_PREVIEW_PREV).enabled);
    if (pages > 1) {
      QVERIFY(frame->ExecuteIfEnabled(AFX_ID_PREVIEW_NEXT));
      QCOMPARE(preview->GetCurrentPage(), 2);
      QVERIFY(frame->ExecuteIfEnabled(AFX_ID_PREVIEW_NUMPAGE));
      QCOMPARE(preview->GetPagesShown(), 2);
      QCOMPARE(ribbon->GetElementText(AFX_ID_PREVIEW_NUMPAGE), QStringLiteral("One Page"));
    }
    QVERIFY(frame->ExecuteIfEnabled(AFX_ID_PREVIEW_ZOOMIN));
    QCOMPARE(preview->GetZoom(), 1);
    preview->RenderVisiblePages();
    QVERIFY(preview->GetRenderedPageCount() <= preview->GetPagesShown());

    // Escape closes it; the panes come back as they were.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!frame->IsPrintPreviewOpen());
    QVERIFY(run.View()->isVisible());
    QVERIFY(frame->GetPane(PANE_EVENT)->isVisible());
    QVERIFY(ribbon->GetTabBar()->isTabVisible(0));
    QVERIFY(frame->QueryCommand(ID_FILE_PRINT).enabled);
  }

  // The preview's ribbon buttons leave the keyboard with the pages, and a new preview starts on
  // one page with the button saying so.
  void previewButtonsLeaveTheKeysToThePages() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    CRibbonBar* ribbon = frame->GetRibbonBar();
    QVERIFY(frame->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_TABLE));
    QCoreApplication::processEvents();
    CPrintPreview* preview = frame->GetPrintPreview();
    QVERIFY(preview->GetPageCount() > 3);
    for (int id : {AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_NEXT}) {
      QWidget* button = ribbon->FindByID(id);
      QVERIFY(button != nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
      QCoreApplication::processEvents();
      QVERIFY2(QApplication::focusWidget() != nullptr && preview->isAncestorOf(QApplication::focusWidget()),
               qPrintable(QString::number(id)));
    }
    QCOMPARE(preview->GetPagesShown(), 2);
    QCOMPARE(preview->GetCurrentPage(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCOMPARE(preview->GetCurrentPage(), 3);

    QVERIFY(frame->ExecuteIfEnabled(AFX_ID_PREVIEW_CLOSE));
    QVERIFY(frame->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_EVENT));
    QCOMPARE(frame->GetPrintPreview()->GetPagesShown(), 1);
    QCOMPARE(ribbon->GetElementText(AFX_ID_PREVIEW_NUMPAGE), QStringLiteral("Two Pages"));
  }

  // Closing the program with the preview open keeps the panes' layout for the next run.
  void exitWithPreviewOpenKeepsThePanes() {
    {
      RunningApp run(QString::fromStdString(m_log->path()));
      QVERIFY(run.Frame()->IsPaneVisible(PANE_EVENT));
      QVERIFY(run.Frame()->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_GRAPH));
      run.Quit();
    }
    RunningApp again(QString::fromStdString(m_log->path()));
    QVERIFY(!again.Frame()->IsPrintPreviewOpen());
    QVERIFY(again.Frame()->GetPane(PANE_EVENT)->isVisible());
    QVERIFY(again.Frame()->GetPane(PANE_GRAPH)->isVisible());
  }

  // The preview's Print prints the kind previewed, also after Print Setup opened it anew for
  // another paper.
  void previewPrintAfterPrintSetup() {
    if (!HavePoppler()) QSKIP("pdfinfo / pdftotext (poppler-utils) are not installed");
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    QVERIFY(frame->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_CONFIGURATION));
    const QSize portrait = frame->GetPrintPreview()->GetPrintout().GetPageSize();

    int setups = 0;
    run.App().SetPrintSetupHook([&setups](QPrinter& printer) {
      ++setups;
      printer.setPageOrientation(QPageLayout::Landscape);
      return false;  // cancelled after the change: the preview is still opened anew
    });
    QVERIFY(frame->ExecuteIfEnabled(ID_PREVIEW_PRINT_SETUP));
    QCOMPARE(setups, 1);
    QVERIFY(frame->IsPrintPreviewOpen());
    QCOMPARE(run.View()->m_nPrintKind, PRINT_CONFIGURATION);
    const QSize landscape = frame->GetPrintPreview()->GetPrintout().GetPageSize();
    QVERIFY(landscape.width() > landscape.height());
    QCOMPARE(landscape.width(), portrait.height());

    const QString pdf = m_settingsDir.filePath(QStringLiteral("preview.pdf"));
    int offered = 0;
    run.View()->SetPrintDialogHook([&](QPrinter& printer, int maxPage, int& from, int& to) {
      offered = maxPage;
      ToPdf(printer, pdf);
      from = to = 1;
      return true;
    });
    const int previewPages = frame->GetPrintPreview()->GetPageCount();
    QVERIFY(frame->ExecuteIfEnabled(AFX_ID_PREVIEW_PRINT));
    QVERIFY(!frame->IsPrintPreviewOpen());
    QCOMPARE(offered, previewPages);
    QCOMPARE(PdfPages(pdf), 1);
    // The job is named after the log, as print queues and PDF readers show it.
    QCOMPARE(PdfTitle(pdf), QFileInfo(QString::fromStdString(m_log->path())).fileName());
    // (pdftotext gives "fi" as a ligature)
    const QString text = PdfText(pdf, 1);
    QVERIFY2(text.contains(QStringLiteral("Dead Band")) && text.contains(QStringLiteral(" Channel ")), qPrintable(text));

    // A cancelled print dialog prints nothing; the preview is closed already.
    QVERIFY(QFile::remove(pdf));
    run.View()->SetPrintDialogHook([](QPrinter&, int, int&, int&) { return false; });
    QVERIFY(frame->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_EVENT));
    QVERIFY(frame->ExecuteIfEnabled(AFX_ID_PREVIEW_PRINT));
    QVERIFY(!frame->IsPrintPreviewOpen());
    QVERIFY(!QFile::exists(pdf));
  }

  // Printing to a file goes through the exports' checks: the open log (by any name) and targets
  // that would block or swallow the pages are refused before anything is written, and a job that
  // could not write its file whole says so with the reason. After each case a good file gets a
  // whole PDF: no failed job leaves anything behind that empties the next one.
  void printToFileTargets() {
    if (!HavePoppler()) QSKIP("pdfinfo / pdftotext (poppler-utils) are not installed");
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    const std::string logPath = m_log->path();
    const std::string logName = fs::path(logPath).filename().string();
    const char* const kFailedToOpen = "Failed to open %s.";
    const char* const kOpenLog = "%s is the open log file. Choose another file name.";
    const char* const kNoSpace = "Failed to write %s.\nCould not write the file (No space left on device)";
    const char* const kDeleted = "Failed to write %s.\nThe file was deleted before the print job finished";
    using MakeTarget = std::function<std::string(const fs::path& dir, HeldFds& held)>;
    using Left = std::function<bool(const std::string& target, HeldFds& held)>;
    struct Case {
      const char* name;
      MakeTarget make;    // the target's path; "" when the case cannot be set up here
      int pages;          // printed from page 1
      const char* message;
      Left left;          // what the target is afterwards
    };
    const Case cases[] = {
        {"the open log", [&](const fs::path&, HeldFds&) { return logPath; }, 3, kOpenLog, nullptr},
        {"the open log by another path", [&](const fs::path& dir, HeldFds&) { return (dir / ".." / logName).string(); },
         3, kOpenLog, nullptr},
        {"a hard link to the open log",
         [&](const fs::path& dir, HeldFds&) {
           fs::create_hard_link(logPath, dir / "link.pdf");
           return (dir / "link.pdf").string();
         },
         3, kOpenLog, nullptr},
        {"a symbolic link to the open log",
         [&](const fs::path& dir, HeldFds&) {
           fs::create_symlink(logPath, dir / "symlink.pdf");
           return (dir / "symlink.pdf").string();
         },
         3, kOpenLog, nullptr},
        {"a read-only folder",
         [](const fs::path& dir, HeldFds& held) {
           fs::create_directory(dir / "locked");
           return LockFolder(dir / "locked", held) ? (dir / "locked" / "out.pdf").string() : std::string();
         },
         3, kFailedToOpen, [](const std::string& target, HeldFds&) { return !fs::exists(target); }},
        {"a missing folder", [](const fs::path& dir, HeldFds&) { return (dir / "no such folder" / "out.pdf").string(); },
         3, kFailedToOpen, [](const std::string& target, HeldFds&) { return !fs::exists(fs::path(target).parent_path()); }},
        {"a folder as the file",
         [](const fs::path& dir, HeldFds&) {
           fs::create_directory(dir / "folder.pdf");
           return (dir / "folder.pdf").string();
         },
         3, kFailedToOpen, [](const std::string& target, HeldFds&) { return fs::is_empty(target); }},
        {"a FIFO without a reader", [](const fs::path& dir, HeldFds&) { return MakeFifo(dir / "pipe.pdf"); }, 3,
         kFailedToOpen, [](const std::string& target, HeldFds&) { return IsType(target, S_IFIFO); }},
        {"a FIFO with a reader",
         [](const fs::path& dir, HeldFds& held) { return MakeFifoWithReader(dir / "pipe.pdf", held); }, 3,
         kFailedToOpen, [](const std::string& target, HeldFds& held) { return FifoReaderSeesNothing(target, held); }},
        {"a socket", [](const fs::path& dir, HeldFds& held) { return MakeListeningSocket(dir / "socket.pdf", held); },
         3, kFailedToOpen, [](const std::string& target, HeldFds&) { return IsType(target, S_IFSOCK); }},
        {"/dev/full", [](const fs::path&, HeldFds&) { return std::string("/dev/full"); }, 3, kNoSpace, nullptr},
        {"a full disk",
         [](const fs::path& dir, HeldFds& held) {
           const fs::path disk = dir / "disk";
           fs::create_directory(disk);
           if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) return std::string();
           held.atEnd.push_back([disk] { ::umount2(disk.c_str(), MNT_DETACH); });
           return (disk / "out.pdf").string();
         },
         40, kNoSpace, nullptr},
        {"a folder removed while the job runs",
         [](const fs::path& dir, HeldFds& held) {
           fs::create_directory(dir / "sub");
           RemoveWhenAFileAppears(dir / "sub", held);
           return (dir / "sub" / "out.pdf").string();
         },
         40, kDeleted, [](const std::string& target, HeldFds&) { return !fs::exists(fs::path(target).parent_path()); }},
    };

    const LogWatch logWatch(logPath);
    QVERIFY(logWatch.IsWatching());
    for (const Case& c : cases) {
      const QByteArray name = c.name;
      const CaseFolder folder(fs::path(logPath).parent_path() / (logName + ".print-targets"));
      {
        HeldFds held;
        const std::string target = c.make(folder.path, held);
        if (target.empty()) {
          qInfo("%s: cannot be set up here, skipped", c.name);
          continue;
        }
        QElapsedTimer timer;
        timer.start();
        const std::vector<std::string> shown = PrintToPdfFromPreview(run, QString::fromStdString(target), c.pages);
        QVERIFY2(shown == std::vector<std::string>{WithPath(c.message, target)},
                 name + ": " + (shown.empty() ? "no message" : shown[0].c_str()));
        QVERIFY2(timer.elapsed() < 10000, name);  // never waits on the target
        if (c.left) QVERIFY2(c.left(target, held), name);
        QVERIFY2(logWatch.Untouched(), name);
      }

      // The next job writes a whole PDF.
      const QString good = QString::fromStdString((folder.path / "good.pdf").string());
      QCOMPARE(PrintToPdfFromPreview(run, good, 3), std::vector<std::string>{});
      QVERIFY2(PdfPages(good) == 3, name);
      QVERIFY2(PdfText(good, 3).contains(QStringLiteral("Page 3 of ")), name);
    }
    QVERIFY(!frame->IsPrintPreviewOpen());
  }

  // Twenty years of readings: 32767 pages after the message, shown once for the layout.
  void pageCapMessageOncePerLayout() {
    RunningApp run(QString::fromStdString(m_log->path()));
    run.Doc().ZoomDisplay(628'992'000);
    QCOMPARE(run.List(PANE_TABLE)->GetRowCount(), 628'992'000);
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_TABLE));
    CPrintPreview* preview = run.Frame()->GetPrintPreview();
    QCOMPARE(preview->GetPageCount(), kMaxPrintPages);
    QCOMPARE(run.messages.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(run.messages.messages[0].first)
                .endsWith(QStringLiteral(" to 32767.\r\nThe maximum number of pages is 32767.")));
    preview->SetCurrentPage(kMaxPrintPages);
    preview->RenderVisiblePages();
    preview->repaint();
    QCOMPARE(preview->GetStatusText(), QStringLiteral("Page 32767 of 32767"));
    QCOMPARE(run.messages.messages.size(), std::size_t{1});
  }

  void printingWindowCancels() {
    RunningApp run(QString::fromStdString(m_log->path()));
    run.View()->m_nPrintKind = PRINT_TABLE;
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, m_settingsDir.filePath(QStringLiteral("cancelled.pdf")));
    std::unique_ptr<CPrintout> printout = run.View()->BeginPrinting(printer);
    QString shown;
    QTimer::singleShot(0, [&shown] {
      auto* window = QApplication::activeModalWidget() != nullptr
                         ? qobject_cast<CPrintingWindow*>(QApplication::activeModalWidget())
                         : nullptr;
      if (window == nullptr) {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* p = qobject_cast<CPrintingWindow*>(w); p != nullptr && p->isVisible()) window = p;
      }
      QVERIFY(window != nullptr);
      QCOMPARE(window->windowTitle(), QStringLiteral("Printing"));
      shown = window->GetPageText();
      window->reject();
    });
    QCOMPARE(PrintWithProgress(*printout, printer, 1, 3, run.Frame(), 0), PrintResult::Cancelled);
    QCOMPARE(shown, QStringLiteral("Page 1"));
  }

private:
  QTemporaryDir m_settingsDir;
  std::unique_ptr<TempFile> m_log;
};

QTEST_MAIN(PrintTest)
#include "print_qtest.moc"
