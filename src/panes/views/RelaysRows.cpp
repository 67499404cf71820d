/*
 * Formats relay assignment masks as text and feeds them to the main-relay and card-relay row
 * sources. Each source points at the chosen channel's record history and writes one cell per alarm
 * level plus the fail state. The same append templates serve both whole strings and fixed-width
 * cells.
 */
#include "panes/views/RelaysRows.h"

#include "panes/views/DeviceRowsText.h"

namespace zev {
namespace {

// Out is either a text builder or a cell writer; Append must return the writer so that calls can
// be chained.
template <class Out>
void AppendMainRelays(Out& out, uint8_t relays) {
  // The common marker 255 is checked first, since otherwise its bits 0..2 would show as R1,R2,R3.
  if (relays == MAIN_RELAYS_COMMON) {
    out.Append(u"Common");
    return;
  }
  bool any = false;
  for (int r = 1; r <= 3; ++r) {
    // Bit r-1 stands for relay r: mask 5 gives R1,R3, and a mask with none of bits 0..2 set gives
    // an empty text.
    if ((relays & (1u << (r - 1))) == 0) continue;
    if (any) out.Append(u',');
    out.Append(u'R').AppendInt(r);
    any = true;
  }
}

} // namespace

std::u16string FormatMainRelays(uint8_t relays) {
  CTextBuilder text;
  AppendMainRelays(text, relays);
  return text.Text();
}

std::u16string FormatCardRelays(uint64_t relays, char16_t separator) {
  CTextBuilder text;
  AppendCardRelays(text, relays, separator);
  return text.Text();
}

CMainRelaysRows::CMainRelaysRows(const RowSourceContext& context) : CHistoryRowSource(context, kMainRelaysLayout) {
  const auto channel = static_cast<std::size_t>(Channel());
  // SetHistory takes the channel's change times and record count; FormatCells later indexes
  // m_records with the row's index.
  m_records = &Log().m_arrMainRelays[channel];
  SetHistory(Log().m_arrMainRelaysTimes[channel], m_records->size());
}

void CMainRelaysRows::FormatCells(char16_t* row, int index) const {
  const _CHANNEL_MAIN_RELAYS_CONFIGURATION& record = (*m_records)[static_cast<std::size_t>(index)];
  // Cells 1..4 follow the column order alarm 1, 2, 3, fail; column 0 is the time column.
  const uint8_t relays[4] = {record.alarm1Relays, record.alarm2Relays, record.alarm3Relays, record.failRelays};
  for (int i = 0; i < 4; ++i) {
    CFieldWriter cell = Writer(row, 1 + i);
    AppendMainRelays(cell, relays[i]);
  }
}

CCardRelaysRows::CCardRelaysRows(const RowSourceContext& context) : CHistoryRowSource(context, kCardRelaysLayout) {
  const auto channel = static_cast<std::size_t>(Channel());
  m_records = &Log().m_arrCardRelays[channel];
  SetHistory(Log().m_arrCardRelaysTimes[channel], m_records->size());
}

void CCardRelaysRows::FormatCells(char16_t* row, int index) const {
  const _CHANNEL_CARD_RELAYS_CONFIGURATION& record = (*m_records)[static_cast<std::size_t>(index)];
  const uint64_t relays[4] = {record.alarm1Relays, record.alarm2Relays, record.alarm3Relays, record.failRelays};
  // A field holds sixteen entries; the writer stops at its end, so a full mask shows cards 1 and
  // 2 without a trailing comma.
  for (int i = 0; i < 4; ++i) {
    CFieldWriter cell = Writer(row, 1 + i);
    AppendCardRelays(cell, relays[i], u',');
  }
}

} // namespace zev
