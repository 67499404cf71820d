/*
 * Answers the list control's questions about a history pane from its static layout: column titles,
 * widths and alignment, sample texts for sizing the time column, the export name, title and file
 * name, and the caption. The row source comes from the derived pane, and this base only reads
 * m_layout, a reference to the caller's table.
 */
#include "panes/views/HistoryPane.h"

#include "document/Texts.h"
#include "panes/framework/MFCListCtrlEx.h"

namespace zev {

namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// A null plain caption gives an empty window title.
CHistoryPane::CHistoryPane(const HistoryPaneLayout& layout, QWidget* parent)
    : CListControlVirtualPane(QString::fromUtf16(layout.plainCaption != nullptr ? layout.plainCaption : u""), parent),
      m_layout(layout) {}

const char16_t* CHistoryPane::GetColumnTitle(int column) const {
  const HistoryColumn* field = m_layout.Field(column);
  // A column outside the table, or one with a null title, gets an empty title; its width below is
  // 0.
  return field != nullptr && field->title != nullptr ? field->title : u"";
}

int CHistoryPane::GetColumnWidth(int column) const {
  const HistoryColumn* field = m_layout.Field(column);
  return field != nullptr ? field->width : 0;
}

int CHistoryPane::GetColumnFormat(int column) const {
  // Column 0 is always the time cell.
  return column == 0 ? LVCFMT_RIGHT : LVCFMT_CENTER;
}

std::vector<std::u16string> CHistoryPane::DateTimeSampleTexts(int timeFormat) {
  struct Clock {
    int hour, minute, second;
  };
  static constexpr Clock kClocks[] = {{11, 59, 59}, {23, 59, 59}, {12, 0, 0}, {0, 0, 0}};
  std::vector<std::u16string> texts;
  for (const Clock& c : kClocks) {
    // Well inside the range a date-time can be shown in, whatever the local time zone.
    std::u16string text =
        FormatDateTime(CMillisecondTime::FromFieldsLocal(2088, 12, 28, c.hour, c.minute, c.second), timeFormat);
    // A time the format cannot show gives an empty text, which is dropped so it never counts as a
    // sample.
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

std::vector<std::u16string> CHistoryPane::ReadingSampleTexts() {
  return {u"-100.00 %VOL", u"-100.00 %LEL", u"-100.00 PPM"};
}

std::vector<std::u16string> CHistoryPane::GetColumnSampleTexts(int column, int timeFormat) const {
  // Only the time column gets samples here; a derived pane with more date-time columns overrides
  // this.
  if (column != 0) return {};
  return DateTimeSampleTexts(timeFormat);
}

std::u16string CHistoryPane::GetExportName() const {
  return m_layout.exportName != nullptr ? m_layout.exportName : u"";
}

std::u16string CHistoryPane::CaptionText(bool withChannel) const {
  const std::u16string plain = m_layout.plainCaption != nullptr ? m_layout.plainCaption : u"";
  // Device-wide panes, a caption without the channel, or a missing channel caption keep the plain
  // text. Otherwise only the first "%s" is replaced: "Channel %s Events" with the name "2" becomes
  // "Channel 2 Events".
  if (!withChannel || m_layout.deviceWide || m_layout.channelCaption == nullptr) return plain;
  std::u16string text = m_layout.channelCaption;
  const std::size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, GetChannelName());
  return text;
}

void CHistoryPane::UpdateCaption(bool withChannel) {
  setWindowTitle(ToQString(CaptionText(withChannel)));
}

std::u16string CHistoryPane::GetExportTitle() const {
  // Per-channel panes keep the base's export title; a device-wide pane builds "Export Hardware
  // State To Excel" from its export name.
  if (!m_layout.deviceWide) return CListControlVirtualPane::GetExportTitle();
  return u"Export " + GetExportName() + u" To Excel";
}

std::u16string CHistoryPane::GetExportFileName() const {
  // A device-wide pane's file name is its export name plus ".csv", e.g. "Hardware State.csv".
  if (!m_layout.deviceWide) return CListControlVirtualPane::GetExportFileName();
  return GetExportName() + u".csv";
}

} // namespace zev
