// Rows of the system settings pane: the controller's device-wide settings, one row per settings
// record, and the texts of every code in the record. A code outside its table reads as the empty
// text.
#pragma once

#include "panes/views/HistoryRows.h"

#include <cstdint>
#include <string>

namespace zev {

inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_SYSTEM_SETTINGS = 32829;

inline constexpr HistoryColumn kSystemSettingsColumns[] = {
    {u"Time", 140, 23},
    {u"Strobe", 70, 12},
    {u"Buzzer", 85, 14},
    {u"Relays", 140, 22},
    {u"Data Log", 100, 16},
    {u"Main Relays", 75, 8},
    {u"Time Format", 80, 8},
    {u"Time Zone", 120, 21},
    {u"DHCP", 60, 4},
    {u"Static IP", 95, 16},
    {u"Subnet Mask", 95, 16},
    {u"Static Gateway", 95, 16},
    {u"Master Baudrate", 100, 7},
    {u"Master Parity", 80, 5},
    {u"Slave ID", 65, 4},
    {u"Slave Baudrate", 90, 7},
    {u"Slave Parity", 80, 5},
    {u"Setup Timeout", 90, 4},
    {u"Calibrate Timeout", 105, 4},
};

inline constexpr HistoryPaneLayout kSystemSettingsLayout{
    kSystemSettingsColumns, 19, 19, u"System Settings", u"System Settings", u"System Settings", 80,
    ID_BUTTON_EXPORT_TO_EXCEL_SYSTEM_SETTINGS, true};

// Time zones by code 0..63: the offset from UTC in whole hours and a short name (8-bit texts).
inline constexpr int kTimeZoneCount = 64;
extern const char* const g_pszTimeZoneNames[kTimeZoneCount];

const char16_t* BaudRateName(int code);        // 0..3
const char16_t* ParityName(int code);          // 0..2
const char16_t* SystemStrobeName(int code);    // 0..1
const char16_t* BuzzerModeName(int code);      // 0..1
const char16_t* RelaysModeName(int code);      // 0..1
const char16_t* DataLogName(int code);         // 0..1
const char16_t* MainRelaysModeName(int code);  // 0..1
const char16_t* TimeFormatName(int code);      // 0..1
// "Custom" for TIME_ZONE_CUSTOM, the zone's name for 0..63, empty for any other code.
std::u16string TimeZoneName(int8_t code);

class CSystemSettingsRows final : public CHistoryRowSource {
public:
  explicit CSystemSettingsRows(const RowSourceContext& context);

protected:
  void FormatCells(char16_t* row, int index) const override;

private:
  const std::vector<DEVICE_PACKET_CONFIGURATION_MAIN>* m_records;
};

} // namespace zev
