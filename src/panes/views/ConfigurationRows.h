// Rows of the sensor configuration pane: one row per configuration record of the channel, every
// setting of the record in 28 columns, each value in the units and decimals of its own record.
#pragma once

#include "panes/views/HistoryRows.h"

#include <string>

namespace zev {

inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_CONFIGURATION = 32825;

inline constexpr HistoryColumn kConfigurationColumns[] = {
    {u"Time", 140, 23},
    {u"Gas", 200, 44},
    {u"State", 65, 9},
    {u"Dead Band", 70, 20},
    {u"Noise Filter", 70, 11},
    {u"Zero Correction", 90, 4},
    {u"Zero Follower", 85, 4},
    {u"Strobe", 85, 16},
    {u"Location", 120, 21},
    {u"Address", 60, 4},
    {u"Alarm 1 Setpoint", 95, 20},
    {u"Alarm 1 Trigger", 90, 11},
    {u"Alarm 1 Type", 85, 15},
    {u"Alarm 1 On Delay", 100, 12},
    {u"Alarm 1 Off Delay", 100, 12},
    {u"Alarm 1 Strobe", 95, 15},
    {u"Alarm 2 Setpoint", 95, 20},
    {u"Alarm 2 Trigger", 90, 11},
    {u"Alarm 2 Type", 85, 15},
    {u"Alarm 2 On Delay", 100, 12},
    {u"Alarm 2 Off Delay", 100, 12},
    {u"Alarm 2 Strobe", 95, 15},
    {u"Alarm 3 Setpoint", 95, 20},
    {u"Alarm 3 Trigger", 90, 11},
    {u"Alarm 3 Type", 85, 15},
    {u"Alarm 3 On Delay", 100, 12},
    {u"Alarm 3 Off Delay", 100, 12},
    {u"Alarm 3 Strobe", 95, 15},
};

inline constexpr HistoryPaneLayout kConfigurationLayout{
    kConfigurationColumns, 28, 28, u"Configurations", u"Channel %s Configuration", u"Channel Configuration", 275,
    ID_BUTTON_EXPORT_TO_EXCEL_CONFIGURATION, false};

// An alarm delay in seconds: -1 none (empty), "1 second", "1 minute", "%d minutes" from 61 on
// (whole minutes, the rest dropped), any other value "%d seconds".
std::u16string FormatDelay(int seconds);

class CConfigurationRows final : public CHistoryRowSource {
public:
  explicit CConfigurationRows(const RowSourceContext& context);

protected:
  void FormatCells(char16_t* row, int index) const override;

private:
  const std::vector<_DEVICE_PACKET_SENSOR_CONFIGURATION>* m_records;
};

} // namespace zev
