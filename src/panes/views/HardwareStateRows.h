// Rows of the hardware state pane: which card relays and main relays were on, the fail relay, the
// buzzer and the strobe, one row per hardware-state record of the device.
#pragma once

#include "panes/views/HistoryRows.h"

#include <cstdint>
#include <string>

namespace zev {

inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_HARDWARE_STATE = 32830;

inline constexpr HistoryColumn kHardwareStateColumns[] = {
    {u"Time", 140, 23},
    {u"Card Relays", 140, 256},
    {u"Main Relays", 95, 14},
    {u"Buzzer", 85, 8},
    {u"Strobe", 70, 4},
};

inline constexpr HistoryPaneLayout kHardwareStateLayout{
    kHardwareStateColumns, 5, 5, u"Hardware State", u"Hardware State", u"Hardware State", 80,
    ID_BUTTON_EXPORT_TO_EXCEL_HARDWARE_STATE, true};

// The relays that are on, joined by one blank: "1-1 2-2" (all 64 fit their field) and
// "R1 R3 Fail" (bits 4..7 are not shown).
std::u16string FormatHardwareCardRelays(uint64_t relays);
std::u16string FormatHardwareMainRelays(uint8_t relays);
// "Off", "Pulsing", "On"; any other code "Unknown".
const char16_t* HardwareBuzzerName(int code);
// "Off" for 0, "On" for any other value.
const char16_t* HardwareStrobeName(int code);

class CHardwareStateRows final : public CHistoryRowSource {
public:
  explicit CHardwareStateRows(const RowSourceContext& context);

protected:
  void FormatCells(char16_t* row, int index) const override;

private:
  const std::vector<EVENT_HARDWARE_STATE_DATA>* m_records;
};

} // namespace zev
