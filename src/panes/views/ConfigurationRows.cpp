/*
 * Formats each configuration record of a channel as one row of 28 fields: the sensor's own
 * settings, then three alarms of six fields each. AppendDelay works with any writer that has
 * Append and AppendInt, so FormatDelay builds into a CTextBuilder the same text that a row cell
 * gets through a CFieldWriter. The constructor keeps a pointer to the channel's record vector and
 * hands its time list to the base class, which calls FormatCells once per row.
 */
#include "panes/views/ConfigurationRows.h"

#include "document/SensorConfiguration.h"
#include "document/Texts.h"
#include "panes/views/DeviceRowsText.h"

namespace zev {
namespace {

// Field 0 is the time. kFirstAlarm follows kAddress, so it is 10, and alarm a starts at 10 + a *
// 6: alarm 2 (a = 1) at 16, matching its "Alarm 2 Setpoint" column.
enum : int {
  kGas = 1,
  kState,
  kDeadBand,
  kNoiseFilter,
  kZeroCorrection,
  kZeroFollower,
  kStrobe,
  kLocation,
  kAddress,
  kFirstAlarm,
  kAlarmColumns = 6,
};

// Minutes are whole, with the remainder dropped: 150 gives "2 minutes". Only exactly 1 and 60 take
// the singular forms; 59 gives "59 seconds".
template <class Out>
void AppendDelay(Out& out, int seconds) {
  if (seconds == -1) return;
  if (seconds == 1) {
    out.Append(u"1 second");
  } else if (seconds == 60) {
    out.Append(u"1 minute");
  } else if (seconds > 60) {
    out.AppendInt(seconds / 60).Append(u" minutes");
  } else {
    out.AppendInt(seconds).Append(u" seconds");
  }
}

} // namespace

std::u16string FormatDelay(int seconds) {
  CTextBuilder text;
  AppendDelay(text, seconds);
  return text.Text();
}

CConfigurationRows::CConfigurationRows(const RowSourceContext& context)
    : CHistoryRowSource(context, kConfigurationLayout) {
  const auto channel = static_cast<std::size_t>(Channel());
  m_records = &Log().m_arrConfigurations[channel];
  SetHistory(Log().m_arrConfigurationTimes[channel], m_records->size());
}

void CConfigurationRows::FormatCells(char16_t* row, int index) const {
  const _DEVICE_PACKET_SENSOR_CONFIGURATION& record = (*m_records)[static_cast<std::size_t>(index)];
  // Every value of the row is in the units and decimals of this record, not of the configuration
  // in force at the cursor.
  const std::u16string units = ConfigurationUnits(record);
  const uint8_t resolution = record.resolution;
  const int type = record.sensorType;

  WriteField(row, kGas, FormatSensorDescription(record));
  Writer(row, kState).Append(SensorStateName(record.state));
  {
    CFieldWriter deadBand = Writer(row, kDeadBand);
    // Dead band and noise filter apply only to some sensor types. For other types this cell gets
    // no text.
    if (ShowsDeadBandAndNoiseFilter(type)) AppendReadingWithUnits(deadBand, record.deadBand, resolution, units);
  }
  Writer(row, kNoiseFilter).Append(ShowsDeadBandAndNoiseFilter(type) ? NoiseFilterName(record.noiseFilter) : u"");
  // The zero settings are shown only for types where ShowsZeroSettings holds; other types get an
  // empty text.
  Writer(row, kZeroCorrection).Append(ShowsZeroSettings(type) ? OnOffName(record.zeroCorrection) : u"");
  Writer(row, kZeroFollower).Append(ShowsZeroSettings(type) ? OnOffName(record.zeroFollower) : u"");
  Writer(row, kStrobe).Append(SensorStrobeName(record.strobe));
  WriteField(row, kLocation, ConfigurationLocation(record));
  {
    CFieldWriter address = Writer(row, kAddress);
    // The address is written only for types that show one.
    if (ShowsAddress(type)) address.AppendInt(record.address);
  }

  for (int a = 0; a < kAlarmCount; ++a) {
    const SENSOR_ALARM_CONFIGURATION& alarm = record.alarm[a];
    const int first = kFirstAlarm + a * kAlarmColumns;
    CFieldWriter setpoint = Writer(row, first);
    // A setpoint uses this record's own units and resolution, like every reading in the row.
    AppendReadingWithUnits(setpoint, alarm.setpoint, resolution, units);
    Writer(row, first + 1).Append(AlarmTriggerName(alarm.trigger));
    Writer(row, first + 2).Append(AlarmTypeName(alarm.type));
    CFieldWriter onDelay = Writer(row, first + 3);
    AppendDelay(onDelay, alarm.onDelay);
    // A latching alarm stays on until it is reset: it has no off delay.
    CFieldWriter offDelay = Writer(row, first + 4);
    if (alarm.type != ALARM_TYPE_LATCHING) AppendDelay(offDelay, alarm.offDelay);
    Writer(row, first + 5).Append(AlarmStrobeName(alarm.strobe));
  }
}

} // namespace zev
