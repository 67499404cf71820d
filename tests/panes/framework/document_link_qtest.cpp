// A list pane on the real document: the rows come from a copy of the document state taken at the
// refresh, a click moves the document's cursor, and an open or a window move afterwards does not
// change the rows a held row source (an export's) formats.
#include <QtTest>

#ifndef Q_MOC_RUN
#include "SyntheticListPane.h"
#include "support/LogBuilder.h"
#include "support/LogRecords.h"

#include "document/Texts.h"
#include "document/ZevSensorLogsDoc.h"
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// Rows: the seconds of the display window, with the time and the reading of the pane's channel,
// formatted from the DocumentState copy the source holds.
class WindowSecondsSource final : public CListRowSource {
public:
  explicit WindowSecondsSource(const RowSourceContext& context)
      : m_state(context.state), m_channel(context.channel), m_timeFormat(context.timeFormat) {}

  int GetRowWidth() const override { return 48; }
  int GetColumnCount() const override { return 2; }
  int GetRowCount() const override {
    return m_state ? static_cast<int>(std::clamp<int64_t>(m_state->m_nDisplaySeconds, 0, INT32_MAX)) : 0;
  }
  void FillRows(char16_t* rows, int first, int count) const override {
    for (int i = 0; i < count; ++i) {
      char16_t* row = rows + i * 48;
      const CMillisecondTime t = GetRowTime(first + i);
      FormatDateTimeTo(row, 24, t, m_timeFormat);
      const int32_t reading = m_state->GetReading(t, m_channel);
      CopyCellField(row + 24, 24, reading == kNoReading ? std::u16string() : FormatReading(reading, 0));
    }
  }
  const char16_t* GetCellText(const char16_t* row, int column) const override {
    return column == 0 ? row : column == 1 ? row + 24 : u"";
  }
  CMillisecondTime GetRowTime(int row) const override {
    return m_state->m_timeDisplayStart + static_cast<int64_t>(row) * 1000;
  }
  int FindRowByTime(CMillisecondTime time) const override {
    return static_cast<int>((time - m_state->m_timeDisplayStart) / 1000);
  }

private:
  std::shared_ptr<const DocumentState> m_state;
  int m_channel;
  int m_timeFormat;
};

class WindowSecondsPane final : public CListControlVirtualPane {
public:
  WindowSecondsPane() : CListControlVirtualPane(QStringLiteral("Seconds")) {}
  const char16_t* GetColumnTitle(int column) const override { return column == 0 ? u"Time" : u"Reading"; }
  int GetColumnWidth(int) const override { return 140; }
  int GetColumnFormat(int) const override { return LVCFMT_CENTER; }
  int GetColumnCount() const override { return 2; }
  std::u16string GetExportName() const override { return u"Seconds"; }
  int GetAverageRowLength() const override { return 30; }
  int GetMaxRowLength() const override { return 97; }
  void UpdateCaption(bool withChannel) override {
    setWindowTitle(withChannel ? "Channel " + QString::fromStdU16String(GetChannelName()) + " Seconds"
                               : QStringLiteral("Channel Seconds"));
  }
  bool RebuildsRowsOnHint(int hint) const override {
    return hint == HINT_DISPLAY_WINDOW_CHANGED || CListControlVirtualPane::RebuildsRowsOnHint(hint);
  }

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override {
    return std::make_shared<WindowSecondsSource>(context);
  }
};

// Stands in for the view: forwards every document update to the pane.
class ForwardingView final : public IDocumentObserver {
public:
  CListControlVirtualPane* pane = nullptr;
  std::vector<int> hints;
  void OnUpdate(IDocumentObserver*, int hint) override {
    hints.push_back(hint);
    pane->OnDocumentUpdate(hint);
  }
};

TempFile WriteLog(int year, int32_t base) {
  LogBuilder log;
  log.Start(year, 3, 1).Duration(10'000).Channels({2})
      .Configuration(2, 0, CarbonMonoxideConfiguration())
      .Event(2, 0, kEventOk)
      .Readings(2, [base](uint32_t s) { return base + static_cast<int32_t>(s) * 1000; });
  return log.WriteTemp();
}

std::u16string Cell(const CListRowSource& source, int row, int column) {
  std::vector<char16_t> buffer(static_cast<std::size_t>(source.GetRowWidth()));
  source.FillRows(buffer.data(), row, 1);
  return source.GetCellText(buffer.data(), column);
}

} // namespace

class DocumentLinkTest : public QObject {
  Q_OBJECT

private slots:
  void rowsCursorAndSnapshots() {
    CZevSensorLogsDoc doc;
    const TempFile first = WriteLog(2024, 0);
    QVERIFY(doc.OnOpenDocument(first.path()));
    CTestPaneFrame frame;
    auto* pane = new WindowSecondsPane;
    frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
    pane->AttachDocument(doc, [] { return kTimeFormat24Hour; });
    QVERIFY(pane->Create());
    ForwardingView view;
    view.pane = pane;
    doc.AddObserver(&view);
    frame.resize(800, 600);
    frame.show();

    doc.UpdateAllViews(nullptr, HINT_INITIAL_UPDATE);
    QCOMPARE(pane->GetRowCount(), doc.m_nDisplaySeconds);
    QCOMPARE(pane->GetChannelName(), doc.GetChannelName(-1));
    QCOMPARE(pane->windowTitle(), "Channel " + QString::fromStdU16String(doc.GetChannelName(-1)) + " Seconds");
    QCOMPARE(pane->GetCursorRow(), static_cast<int>((doc.m_timeCursor - doc.m_timeDisplayStart) / 1000));

    // A click hands the row's time to the document, whose update moves the cursor row.
    const int row = pane->GetList().GetTopIndex() + 2;
    QTest::mouseClick(pane->GetList().viewport(), Qt::LeftButton, Qt::NoModifier,
                      pane->GetList().GetItemRect(row).center());
    QCOMPARE(doc.m_timeCursor, doc.m_timeDisplayStart + int64_t{row} * 1000);
    QCOMPARE(view.hints.back(), int(HINT_CURSOR_MOVED));
    QCOMPARE(pane->GetCursorRow(), row);

    // The source a job would hold keeps the window, the readings and the log of its refresh.
    const std::shared_ptr<const CListRowSource> held = pane->GetRowSource();
    const std::u16string time0 = Cell(*held, 0, 0);
    const std::u16string reading100 = Cell(*held, 100, 1);
    QVERIFY(!time0.empty());
    doc.SetDisplayWindow(doc.m_timeDisplayStart + 60'000, doc.m_timeDisplayStop, doc.m_timeCursor);
    QCOMPARE(pane->GetRowCount(), held->GetRowCount() - 60);  // the pane follows the document...
    QCOMPARE(Cell(*held, 0, 0), time0);                     // ...the held rows do not
    const TempFile second = WriteLog(2030, 500'000);
    QVERIFY(doc.OnOpenDocument(second.path()));
    doc.UpdateAllViews(nullptr, HINT_INITIAL_UPDATE);
    QCOMPARE(Cell(*held, 0, 0), time0);
    QCOMPARE(Cell(*held, 100, 1), reading100);
    QVERIFY(Cell(*pane->GetRowSource(), 0, 0) != time0);
    doc.RemoveObserver(&view);
  }
};

QTEST_MAIN(DocumentLinkTest)
#include "document_link_qtest.moc"
