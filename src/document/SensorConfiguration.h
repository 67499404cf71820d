// Value codes of a channel's sensor configuration record and their display texts, which settings
// apply to which sensor type, and the record's 8-bit text fields as shown text.
//
// Every code comes from the log file: a lookup never indexes past its table, and a code outside
// it reads as the empty text.
#pragma once

#include "document/LogFormat.h"

#include <cstdint>
#include <string>

namespace zev {

enum SENSOR_TYPE : uint8_t {
  SENSOR_TYPE_PRE_AMP = 0,
  SENSOR_TYPE_OXYGEN = 1,
  SENSOR_TYPE_RWGB = 2,
  SENSOR_TYPE_4_20 = 3,
  SENSOR_TYPE_M2A = 4,
  SENSOR_TYPE_T3A = 5,
  SENSOR_TYPE_VOC = 6,
};

enum SENSOR_STATE : uint8_t {
  SENSOR_STATE_NOT_USED = 0,
  SENSOR_STATE_OFFLINE = 1,
  SENSOR_STATE_ONLINE = 2,
};

enum ALARM_TYPE : uint8_t {
  ALARM_TYPE_SELF_RESETTING = 0,
  ALARM_TYPE_LATCHING = 1,
};

inline constexpr int kSensorTypeCount = 7;
inline constexpr int kSensorStateCount = 3;
inline constexpr int kResolutionCount = 5;  // codes 0..4; any other reads "N/A"
inline constexpr int kNoiseFilterCount = 10;
inline constexpr int kOnOffCount = 2;
inline constexpr int kSensorStrobeCount = 4;
inline constexpr int kAlarmTriggerCount = 2;
inline constexpr int kAlarmTypeCount = 2;
inline constexpr int kAlarmStrobeCount = 3;
inline constexpr int kAlarmCount = 3;

extern const char16_t* const g_pszSensorTypeNames[kSensorTypeCount];
extern const char16_t* const g_pszSensorStateNames[kSensorStateCount];
extern const char16_t* const g_pszNoiseFilterNames[kNoiseFilterCount];
extern const char16_t* const g_pszOnOffNames[kOnOffCount];
extern const char16_t* const g_pszSensorStrobeNames[kSensorStrobeCount];
extern const char16_t* const g_pszAlarmTriggerNames[kAlarmTriggerCount];
extern const char16_t* const g_pszAlarmTypeNames[kAlarmTypeCount];
extern const char16_t* const g_pszAlarmStrobeNames[kAlarmStrobeCount];

// Each returns u"" for a code outside its table.
const char16_t* SensorTypeName(int code);
const char16_t* SensorStateName(int code);
const char16_t* NoiseFilterName(int code);
const char16_t* OnOffName(int code);  // zeroCorrection, zeroFollower
const char16_t* SensorStrobeName(int code);
const char16_t* AlarmTriggerName(int code);
const char16_t* AlarmTypeName(int code);
const char16_t* AlarmStrobeName(int code);

// Which settings a sensor type has; a setting that does not apply is not shown.
bool ShowsDeadBandAndNoiseFilter(int sensorType);  // every type but M2A, T3A and VOC
bool ShowsZeroSettings(int sensorType);            // zero correction and follower: 0..2
bool ShowsAddress(int sensorType);                 // M2A, T3A and VOC

// The record's text fields, up to the first NUL and never past the field.
std::u16string ConfigurationLocation(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record);
std::u16string ConfigurationGasName(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record);
std::u16string ConfigurationUnits(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record);

} // namespace zev
