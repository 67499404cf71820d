// Rows of the calibration pane: one row per calibration record of the channel. A calibration's
// values carry no units or decimals of their own: each row takes them, and the sensor type that
// decides which values mean anything, from the channel's configuration in force when the
// calibration was logged.
#pragma once

#include "panes/views/HistoryRows.h"

namespace zev {

inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_CALIBRATION = 32826;

// Eight columns; the row also holds ADC Zero, ADC Span, Reading Zero and Reading Span, which no
// column, export or copy shows.
inline constexpr HistoryColumn kCalibrationColumns[] = {
    {u"Time", 140, 23},
    {u"Install Date", 140, 23},
    {u"Calibration Date", 140, 23},
    {u"AutoCal", 85, 20},
    {u"Reason", 140, 37},
    {u"Min Adjustment", 95, 20},
    {u"Max Adjustment", 100, 20},
    {u"LEL Current", 75, 20},
    {u"ADC Zero", 65, 20},
    {u"ADC Span", 65, 20},
    {u"Reading Zero", 85, 20},
    {u"Reading Span", 85, 20},
};

inline constexpr HistoryPaneLayout kCalibrationLayout{
    kCalibrationColumns, 12, 8, u"Calibrations", u"Channel %s Calibration", u"Channel Calibration", 80,
    ID_BUTTON_EXPORT_TO_EXCEL_CALIBRATION, false};

// CALIBRATION_REASON texts of codes 1..17; u"" for any other code (0 and 18..127 have none).
inline constexpr int kCalibrationReasonCount = 18;
const char16_t* CalibrationReasonName(int code);

class CCalibrationRows final : public CHistoryRowSource {
public:
  explicit CCalibrationRows(const RowSourceContext& context);

  // Each row under the configuration in force at its time, found by one scan across the rows.
  void FillRows(char16_t* rows, int first, int count) const override;

protected:
  // A row under no configuration (a channel without any): dates only, every value "n/a".
  void FormatCells(char16_t* row, int index) const override;

private:
  void FormatCells(char16_t* row, int index, const _DEVICE_PACKET_SENSOR_CONFIGURATION* inForce) const;

  const std::vector<_DEVICE_PACKET_SENSOR_CALIBRATION>* m_records;
};

} // namespace zev
