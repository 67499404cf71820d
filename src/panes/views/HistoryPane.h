// The base of the history panes: list panes that show one history of the document, one row per
// record, in time order (events, sensor configurations, calibrations, main and card relays,
// system settings, hardware state). The readings pane uses the same base for its constants.
//
// How a history pane is built on it
// ---------------------------------
// Two classes per pane: a Qt-free row source (in a *Rows.{h,cpp} file, tested without a display)
// and a thin pane. The events pane (EventsRows.h, PaneEvents.h) is the worked example.
//
// 1. The layout (Qt-free, HistoryRows.h): a static table of HistoryColumn {title, width, field
//    units}, columns first, then any hidden fields; and one HistoryPaneLayout with the table, the
//    field count, the column count, export name, captions ("Channel %s Events" / "Channel
//    Events"; the device-wide panes give the same plain text twice), average row length, own
//    export command, deviceWide, chunk rows (default 80). Row width = sum of the field units;
//    max row length = 2 x row width + 1.
//
//        inline constexpr HistoryColumn kEventsColumns[] = {{u"Time", 140, 23}, {u"Event", 160, 25}};
//        inline constexpr HistoryPaneLayout kEventsLayout{kEventsColumns, 2, 2, u"Events",
//            u"Channel %s Events", u"Channel Events", 38, ID_BUTTON_EXPORT_TO_EXCEL_EVENTS, false};
//
//    moc cannot parse <concepts> when it meets it before the Qt headers: a pane header includes
//    "panes/views/HistoryPane.h" first, then its rows header (hence also a pointer and a count in
//    the layout, not a std::span).
//
// 2. The row source (Qt-free): derive from CHistoryRowSource (HistoryRows.h). In the constructor
//    pass the context and the layout to the base, then call SetHistory(times, records.size())
//    with the arrays of Channel() (per-channel: Log().m_arrXxxTimes[Channel()], the channel
//    already resolved: the pane's index, -1 = the current channel, a stale index = channel 0) or
//    the device's arrays (deviceWide). Keep a pointer to the record array. Implement
//    FormatCells(row, index): write fields 1.. of the row from record `index` (the base has
//    checked it lies inside both arrays and has written the time cell, field 0). Write cells with
//    Writer(row, field).Append(...)/AppendReading/AppendInt/AppendDateTime, or WriteField(row,
//    field, text): both cut to the field width - 1 and end with a NUL. Index code tables only
//    inside their size (empty text otherwise). The base gives row count (entries before the
//    closing one), GetCellText (by field; any field of the row, "" beyond), GetRowTime,
//    FindRowByTime (clamped into the table) and the range check (std::out_of_range).
//    A pane that scans across rows (the configuration in force for each calibration) overrides
//    FillRows instead: CheckRows(first, count), then per row WriteTimeCell(row, index) (returns
//    the row's time) and its cells; CHistoryScan over ConfigurationTimes()/Configurations() finds
//    the entry in force (Seek for the first row, Advance after), never past the closing entry.
//    Everything is const and reads only the object's own data: it runs on worker threads too.
//
// 3. The pane (Qt): derive from CHistoryPane, pass the layout to its constructor, and implement
//    only CreateRowSource:
//
//        class CPaneSensorEvents final : public CHistoryPane {
//        public:
//          explicit CPaneSensorEvents(QWidget* parent = nullptr) : CHistoryPane(kEventsLayout, parent) {}
//        protected:
//          std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& c) const override {
//            return std::make_shared<CEventRows>(c);
//          }
//        };
//
//    CHistoryPane answers the columns (titles and widths from the table, "Time" right-aligned,
//    every other column centred, the longest date-times as the Time column's sample texts so no
//    time stamp is cut; a pane with more date-time columns adds them), export name, row lengths, chunk capacity, caption, own export
//    command, and for device-wide panes the export title "Export %s To Excel" and file name
//    "%s.csv".
#pragma once

#include "panes/framework/ListControlVirtualPane.h"
#include "panes/views/HistoryRows.h"

namespace zev {

class CHistoryPane : public CListControlVirtualPane {
  Q_OBJECT
public:
  // The pane starts with the plain caption. The layout must outlive the pane (a static table).
  explicit CHistoryPane(const HistoryPaneLayout& layout, QWidget* parent = nullptr);

  const HistoryPaneLayout& Layout() const { return m_layout; }

  const char16_t* GetColumnTitle(int column) const override;
  int GetColumnWidth(int column) const override;
  int GetColumnFormat(int column) const override;
  int GetColumnCount() const override { return m_layout.columnCount; }
  std::u16string GetExportName() const override;
  int GetAverageRowLength() const override { return m_layout.averageRowLength; }
  int GetMaxRowLength() const override { return m_layout.MaxRowLength(); }
  int GetChunkRowCapacity() const override { return m_layout.chunkRows; }
  int GetOwnExportCommand() const override { return m_layout.exportCommand; }
  // Per-channel: the channel caption with the name the last refresh stored; device-wide: the
  // plain caption either way.
  void UpdateCaption(bool withChannel) override;
  // The caption UpdateCaption sets (for tests and the print title).
  std::u16string CaptionText(bool withChannel) const;
  std::u16string GetExportTitle() const override;
  std::u16string GetExportFileName() const override;

  // The longest texts a date-time cell shows in a time format: the last second before noon and
  // before midnight, noon and midnight, on a two-digit month and day.
  static std::vector<std::u16string> DateTimeSampleTexts(int timeFormat);
  // A reading of the usual widest kind, a signed seven-character number, with the common units:
  // a column's width in font units suits a narrower font than ours, and cut "20.92 %VOL" to
  // "20.92 %V...".
  static std::vector<std::u16string> ReadingSampleTexts();

protected:
  // Column 0, the time of the row: DateTimeSampleTexts.
  std::vector<std::u16string> GetColumnSampleTexts(int column, int timeFormat) const override;

private:
  const HistoryPaneLayout& m_layout;
};

} // namespace zev
