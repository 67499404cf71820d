/*
 * Builds the calibration pane's rows from the channel's calibration log. The constructor points at
 * the channel's record vector and hands its time list to the base class. FillRows writes each
 * row's time cell, then finds the configuration in force at that time with a CHistoryScan over the
 * configuration times, and passes it to FormatCells. FormatCells takes units, resolution and
 * sensor type from that configuration. Without a configuration, or for a sensor type other than
 * the three that keep values, every value cell reads "n/a".
 */
#include "panes/views/CalibrationRows.h"

#include "document/SensorConfiguration.h"
#include "panes/views/DeviceRowsText.h"

#include <string>

namespace zev {
namespace {

// Field indexes of a row; field 0 is the time column, so values start at 1. kFieldCount is one
// past the last field and bounds the "n/a" loop.
enum : int {
  kInstallDate = 1,
  kCalibrationDate,
  kAutoCal,
  kReason,
  kMinAdjustment,
  kMaxAdjustment,
  kLelCurrent,
  kAdcZero,
  kAdcSpan,
  kReadingZero,
  kReadingSpan,
  kFieldCount,
};

// Indexed by reason code. Entry 0 is empty, so code 0 shows an empty cell, just like a code past
// the table.
constexpr const char16_t* kReasonNames[kCalibrationReasonCount] = {
    u"",
    u"Set install date",
    u"Set calibrate date",
    u"Fresh Air: passed",
    u"Fresh Air: no sensor",
    u"Fresh Air: sensor too weak",
    u"Fresh Air: sensor too strong",
    u"Fresh Air: not enough span",
    u"Fresh Air: calibrate at head",
    u"Gas Adjust: passed",
    u"Gas Adjust: no sensor",
    u"Gas Adjust: sensor too weak",
    u"Gas Adjust: sensor too strong",
    u"Gas Adjust: not enough span",
    u"Gas Adjust: calibrate at head",
    u"Adjust compensation zero",
    u"Set LEL current",
    u"Calibration not completed",
};

constexpr char16_t kNotApplicable[] = u"n/a";

// The sensors whose calibration values the controller keeps.
bool HasCalibrationValues(int sensorType) {
  return sensorType == SENSOR_TYPE_PRE_AMP || sensorType == SENSOR_TYPE_OXYGEN || sensorType == SENSOR_TYPE_RWGB;
}

} // namespace

// A code outside 0..17 gives an empty text instead of reading past the table; -1 and 18 both give
// it.
const char16_t* CalibrationReasonName(int code) {
  return code >= 0 && code < kCalibrationReasonCount ? kReasonNames[code] : u"";
}

CCalibrationRows::CCalibrationRows(const RowSourceContext& context) : CHistoryRowSource(context, kCalibrationLayout) {
  const auto channel = static_cast<std::size_t>(Channel());
  m_records = &Log().m_arrCalibrations[channel];
  SetHistory(Log().m_arrCalibrationTimes[channel], m_records->size());
}

void CCalibrationRows::FillRows(char16_t* rows, int first, int count) const {
  if (count <= 0) return;
  CheckRows(first, count);
  CHistoryScan configuration(Log(), ConfigurationTimes(), Configurations().size());
  const std::size_t width = static_cast<std::size_t>(GetRowWidth());
  for (int i = 0; i < count; ++i) {
    // Rows lie back to back, each GetRowWidth() units wide, so row i of the batch starts at i *
    // width.
    char16_t* row = rows + static_cast<std::size_t>(i) * width;
    const CMillisecondTime time = WriteTimeCell(row, first + i);
    // The first row finds its configuration by a binary search; the rows after it, which come in
    // time order, carry on from there.
    const int k = i == 0 ? configuration.Seek(time) : configuration.Advance(time);
    // A negative k means no configuration precedes the row's time, so the row gets its dates and
    // "n/a" everywhere else.
    FormatCells(row, first + i, k >= 0 ? &Configurations()[static_cast<std::size_t>(k)] : nullptr);
  }
}

// The base class passes no configuration, so this gives the dates-only form.
void CCalibrationRows::FormatCells(char16_t* row, int index) const { FormatCells(row, index, nullptr); }

void CCalibrationRows::FormatCells(char16_t* row, int index,
                                   const _DEVICE_PACKET_SENSOR_CONFIGURATION* inForce) const {
  const _DEVICE_PACKET_SENSOR_CALIBRATION& record = (*m_records)[static_cast<std::size_t>(index)];
  // A date the controller never set (0 among others) cannot be shown as a date.
  const auto date = [&](int field, int64_t ms) {
    CFieldWriter cell = Writer(row, field);
    // When AppendDateTime writes nothing, the same cell then gets "n/a".
    if (cell.AppendDateTime(CMillisecondTime(ms), TimeFormat()).Length() == 0) cell.Append(kNotApplicable);
  };
  date(kInstallDate, record.installDate);
  date(kCalibrationDate, record.calibrationDate);

  // Reason and every other field from AutoCal through Reading Span read "n/a" unless a
  // configuration of a type that keeps values is in force.
  if (inForce == nullptr || !HasCalibrationValues(inForce->sensorType)) {
    for (int field = kAutoCal; field < kFieldCount; ++field) Writer(row, field).Append(kNotApplicable);
    return;
  }

  // The calibration record holds no units or decimals, so they come from the configuration in
  // force. Each reading cell gets the value, a space and the units.
  const std::u16string units = ConfigurationUnits(*inForce);
  const uint8_t resolution = inForce->resolution;
  const auto reading = [&](int field, int32_t value) {
    CFieldWriter cell = Writer(row, field);
    AppendReadingWithUnits(cell, value, resolution, units);
  };

  reading(kAutoCal, record.autoCal);
  // The reason name comes from the low seven bits. CALIBRATION_ADJUSTED is tested separately and
  // decides whether the adjustment limits are shown.
  Writer(row, kReason).Append(CalibrationReasonName(record.reason & 0x7F));
  if (record.reason & CALIBRATION_ADJUSTED) {
    reading(kMinAdjustment, record.minAdjustment);
    reading(kMaxAdjustment, record.maxAdjustment);
  } else {
    Writer(row, kMinAdjustment).Append(kNotApplicable);
    Writer(row, kMaxAdjustment).Append(kNotApplicable);
  }
  // The LEL current appears only for the RWGB type, as a plain integer followed by " mA".
  if (inForce->sensorType == SENSOR_TYPE_RWGB)
    Writer(row, kLelCurrent).AppendInt(record.lelCurrent).Append(u" mA");
  else
    Writer(row, kLelCurrent).Append(kNotApplicable);
  // ADC values are written as raw integers, with no resolution or units.
  Writer(row, kAdcZero).AppendInt(record.adcZero);
  Writer(row, kAdcSpan).AppendInt(record.adcSpan);
  reading(kReadingZero, record.readingZero);
  reading(kReadingSpan, record.readingSpan);
}

} // namespace zev
