/*
 * Formats the hardware-state history: card relays through the shared card-relay text, main relays
 * as R1 to R3 plus Fail, and the buzzer and strobe codes as names. CHardwareStateRows binds to the
 * device's hardware-state arrays in its constructor; for each row the base asks for, it writes
 * fields 1 to 4 from the record. The free functions return the same texts as whole strings.
 */
#include "panes/views/HardwareStateRows.h"

#include "panes/views/DeviceRowsText.h"
#include "panes/views/RelaysRows.h"

namespace zev {
namespace {

// Bit 3 of the main-relay byte, while bits 0 to 2 are R1 to R3: 0x0D gives "R1 R3 Fail".
constexpr uint8_t kFailRelay = 0x08;

template <class Out>
void AppendMainRelaysOn(Out& out, uint8_t relays) {
  // `any` puts a blank only between names, so 0 gives an empty text and 0x08 gives "Fail" alone.
  bool any = false;
  for (int r = 1; r <= 3; ++r) {
    if ((relays & (1u << (r - 1))) == 0) continue;
    if (any) out.Append(u' ');
    out.Append(u'R').AppendInt(r);
    any = true;
  }
  if ((relays & kFailRelay) != 0) {
    if (any) out.Append(u' ');
    out.Append(u"Fail");
  }
}

} // namespace

std::u16string FormatHardwareCardRelays(uint64_t relays) { return FormatCardRelays(relays, u' '); }

std::u16string FormatHardwareMainRelays(uint8_t relays) {
  CTextBuilder text;
  AppendMainRelaysOn(text, relays);
  return text.Text();
}

const char16_t* HardwareBuzzerName(int code) {
  switch (code) {
    case 0: return u"Off";
    case 1: return u"Pulsing";
    case 2: return u"On";
    default: return u"Unknown";
  }
}

const char16_t* HardwareStrobeName(int code) { return code == 0 ? u"Off" : u"On"; }

CHardwareStateRows::CHardwareStateRows(const RowSourceContext& context)
    : CHistoryRowSource(context, kHardwareStateLayout) {
  // The record pointer is kept for FormatCells; SetHistory limits the rows to what both device
  // arrays hold.
  m_records = &Log().m_arrHardwareStates;
  SetHistory(Log().m_arrHardwareStateTimes, m_records->size());
}

void CHardwareStateRows::FormatCells(char16_t* row, int index) const {
  const EVENT_HARDWARE_STATE_DATA& record = (*m_records)[static_cast<std::size_t>(index)];
  CFieldWriter cards = Writer(row, 1);
  AppendCardRelays(cards, record.cardRelays, u' ');
  CFieldWriter mains = Writer(row, 2);
  AppendMainRelaysOn(mains, record.mainRelays);
  Writer(row, 3).Append(HardwareBuzzerName(record.buzzer));
  Writer(row, 4).Append(HardwareStrobeName(record.strobe));
}

} // namespace zev
