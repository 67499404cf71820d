/*
 * Holds the display-text tables for each coded setting of a sensor configuration record, turns
 * codes into those texts through one bounds-checked lookup, decides from the sensor type which
 * settings apply, and decodes the record's fixed-width 8-bit text fields into UTF-16 through
 * DecodeAnsiText. Every name function goes through the same template, so a code read from a file
 * can be negative or past its table without reading outside it.
 */
#include "document/SensorConfiguration.h"

#include "document/Texts.h"

#include <cstddef>

namespace zev {
namespace {

template <std::size_t N>
const char16_t* Lookup(const char16_t* const (&table)[N], int code) {
  // N is the table's own length taken from the array type, so the check follows the table itself;
  // a negative code is rejected before the cast to size_t, which would turn -1 into a huge index.
  // Example: SensorStrobeName(4) on the four-entry table gives u"".
  return code >= 0 && static_cast<std::size_t>(code) < N ? table[code] : u"";
}

} // namespace

// Indexed by the raw SENSOR_TYPE value 0..6, so the order must match that enum;
// FormatSensorDescription also relies on it.
const char16_t* const g_pszSensorTypeNames[kSensorTypeCount] = {
    u"Pre Amp", u"Oxygen", u"RWGB", u"4-20", u"M2A", u"T3A", u"VOC"};

const char16_t* const g_pszSensorStateNames[kSensorStateCount] = {u"Not Used", u"Offline",
                                                                   u"Online"};

// Code n reads as n + 1 seconds: code 0 is "1 second", code 9 is "10 seconds".
const char16_t* const g_pszNoiseFilterNames[kNoiseFilterCount] = {
    u"1 second",  u"2 seconds", u"3 seconds", u"4 seconds", u"5 seconds",
    u"6 seconds", u"7 seconds", u"8 seconds", u"9 seconds", u"10 seconds"};

const char16_t* const g_pszOnOffNames[kOnOffCount] = {u"Off", u"On"};

const char16_t* const g_pszSensorStrobeNames[kSensorStrobeCount] = {
    u"No Strobe", u"Alarms Only", u"Fail Only", u"Alarms and Fail"};

const char16_t* const g_pszAlarmTriggerNames[kAlarmTriggerCount] = {u"Increasing", u"Decreasing"};

const char16_t* const g_pszAlarmTypeNames[kAlarmTypeCount] = {u"Self Resetting", u"Latching"};

const char16_t* const g_pszAlarmStrobeNames[kAlarmStrobeCount] = {u"No Strobe", u"Non-Resettable",
                                                                   u"Resettable"};

const char16_t* SensorTypeName(int code) { return Lookup(g_pszSensorTypeNames, code); }
const char16_t* SensorStateName(int code) { return Lookup(g_pszSensorStateNames, code); }
const char16_t* NoiseFilterName(int code) { return Lookup(g_pszNoiseFilterNames, code); }
const char16_t* OnOffName(int code) { return Lookup(g_pszOnOffNames, code); }
const char16_t* SensorStrobeName(int code) { return Lookup(g_pszSensorStrobeNames, code); }
const char16_t* AlarmTriggerName(int code) { return Lookup(g_pszAlarmTriggerNames, code); }
const char16_t* AlarmTypeName(int code) { return Lookup(g_pszAlarmTypeNames, code); }
const char16_t* AlarmStrobeName(int code) { return Lookup(g_pszAlarmStrobeNames, code); }

bool ShowsDeadBandAndNoiseFilter(int sensorType) {
  // Only the three named types are excluded. Example: type 3 (4-20) gives true, type 5 (T3A)
  // false, and an unknown code such as 9 also gives true.
  return sensorType != SENSOR_TYPE_M2A && sensorType != SENSOR_TYPE_T3A &&
         sensorType != SENSOR_TYPE_VOC;
}

bool ShowsZeroSettings(int sensorType) {
  // Relies on the enum order: Pre Amp, Oxygen and RWGB are codes 0..2, so 4-20 and every negative
  // or higher code give false.
  return sensorType >= SENSOR_TYPE_PRE_AMP && sensorType <= SENSOR_TYPE_RWGB;
}

bool ShowsAddress(int sensorType) {
  // Within the seven known types this is the opposite of ShowsDeadBandAndNoiseFilter, but for an
  // unknown code both can differ (code 9 is false here, true there).
  return sensorType >= SENSOR_TYPE_M2A && sensorType <= SENSOR_TYPE_VOC;
}

std::u16string ConfigurationLocation(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record) {
  // sizeof the member is the field width, so decoding stops at the end of the field even when it
  // holds no NUL.
  return DecodeAnsiText(record.location, sizeof record.location);
}

std::u16string ConfigurationGasName(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record) {
  return DecodeAnsiText(record.gasName, sizeof record.gasName);
}

std::u16string ConfigurationUnits(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record) {
  return DecodeAnsiText(record.units, sizeof record.units);
}

} // namespace zev
