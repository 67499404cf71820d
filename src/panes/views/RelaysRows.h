// Rows of the main-relay and card-relay configuration panes: which relays each alarm level and the
// fail state of the channel use, one row per assignment record.
#pragma once

#include "panes/views/HistoryRows.h"

#include <cstdint>
#include <string>

namespace zev {

inline constexpr uint8_t MAIN_RELAYS_COMMON = 255;
inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_MAIN_RELAYS = 32827;
inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_CARD_RELAYS = 32828;

inline constexpr HistoryColumn kMainRelaysColumns[] = {
    {u"Time", 140, 23},
    {u"Alarm 1 Relays", 95, 23},
    {u"Alarm 2 Relays", 95, 23},
    {u"Alarm 3 Relays", 95, 20},
    {u"Fail Relays", 95, 20},
};

inline constexpr HistoryColumn kCardRelaysColumns[] = {
    {u"Time", 140, 23},
    {u"Alarm 1 Relays", 95, 64},
    {u"Alarm 2 Relays", 95, 64},
    {u"Alarm 3 Relays", 95, 64},
    {u"Fail Relays", 95, 64},
};

inline constexpr HistoryPaneLayout kMainRelaysLayout{
    kMainRelaysColumns, 5, 5, u"ChannelMainRelaysConfiguration", u"Channel %s Main Relays Configurations",
    u"Channel Main Relays Configurations", 80, ID_BUTTON_EXPORT_TO_EXCEL_MAIN_RELAYS, false};

inline constexpr HistoryPaneLayout kCardRelaysLayout{
    kCardRelaysColumns, 5, 5, u"ChannelCardRelaysConfiguration", u"Channel %s Card Relays Configurations",
    u"Channel Card Relays Configurations", 80, ID_BUTTON_EXPORT_TO_EXCEL_CARD_RELAYS, false};

// "Common" for MAIN_RELAYS_COMMON, else the relays of bits 0..2 as "R1,R2,R3" (bits 3..7 are not
// shown).
std::u16string FormatMainRelays(uint8_t relays);
// The relays of a card-relay mask as "card-relay" entries in bit order, joined by `separator`:
// bit 0 is "1-1", bit 8 "2-1", bit 63 "8-8".
std::u16string FormatCardRelays(uint64_t relays, char16_t separator = u',');

// The same, written straight into a cell.
template <class Out>
void AppendCardRelays(Out& out, uint64_t relays, char16_t separator) {
  bool any = false;
  uint64_t probe = 1;
  for (int card = 1; card <= 8; ++card) {
    for (int relay = 1; relay <= 8; ++relay, probe <<= 1) {
      if ((relays & probe) == 0) continue;
      if (any) out.Append(separator);
      out.AppendInt(card).Append(u'-').AppendInt(relay);
      any = true;
    }
  }
}

class CMainRelaysRows final : public CHistoryRowSource {
public:
  explicit CMainRelaysRows(const RowSourceContext& context);

protected:
  void FormatCells(char16_t* row, int index) const override;

private:
  const std::vector<_CHANNEL_MAIN_RELAYS_CONFIGURATION>* m_records;
};

class CCardRelaysRows final : public CHistoryRowSource {
public:
  explicit CCardRelaysRows(const RowSourceContext& context);

protected:
  void FormatCells(char16_t* row, int index) const override;

private:
  const std::vector<_CHANNEL_CARD_RELAYS_CONFIGURATION>* m_records;
};

} // namespace zev
