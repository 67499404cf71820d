// Plausible payload records for tests and the sample-log generator: sensor configurations of the
// usual gas sensors, calibrations, relay assignments, system settings and hardware states.
// Every value marked thousandths is in thousandths of the configuration's units.
#pragma once

#include "document/LogFormat.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zev::testing {

// Channel states and events (record types) the tests use most.
inline constexpr uint8_t kEventOk = 0;
inline constexpr uint8_t kEventAlarm1 = 1;
inline constexpr uint8_t kEventAlarm2 = 2;
inline constexpr uint8_t kEventAlarm3 = 4;
inline constexpr uint8_t kEventNotUsed = 8;
inline constexpr uint8_t kEventOffline = 9;
inline constexpr uint8_t kEventWarmingUp = 10;
inline constexpr uint8_t kEventFail = 11;
inline constexpr uint8_t kEventPostCalibration = 12;
inline constexpr uint8_t kEventCommunicationFailed = 13;
inline constexpr uint8_t kEventPowerOn = 23;
inline constexpr uint8_t kEventCalibrateMode = 27;
inline constexpr uint8_t kEventPowerOff = 30;

inline constexpr uint8_t kSensorPreAmp = 0;
inline constexpr uint8_t kSensorOxygen = 1;
inline constexpr uint8_t kSensorRwgb = 2;
inline constexpr uint8_t kSensor4to20 = 3;
inline constexpr uint8_t kSensorM2A = 4;
inline constexpr uint8_t kSensorT3A = 5;
inline constexpr uint8_t kSensorVoc = 6;

inline constexpr uint8_t kTriggerIncreasing = 0;
inline constexpr uint8_t kTriggerDecreasing = 1;
inline constexpr uint8_t kAlarmSelfResetting = 0;
inline constexpr uint8_t kAlarmLatching = 1;
inline constexpr uint8_t kMainRelaysCommon = 255;

// Copies `text` into a fixed 8-bit text field, cut to the field's width minus one and ended by
// a NUL. (A test that wants a field without a NUL fills it with memcpy.)
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

// The bytes of a packed record, as they stand in the file.
template <class T>
std::vector<uint8_t> BytesOf(const T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

// A sensor configuration: the given type, gas, units, range (thousandths), resolution code and
// alarm setpoints (thousandths) with their triggers; the rest plausible: online, dead band 2 % of
// range, 5-second noise filter, self-resetting alarms without delays, zero correction and
// follower on where they apply, address 1 for the addressed sensor types.
_DEVICE_PACKET_SENSOR_CONFIGURATION MakeSensorConfiguration(
    uint8_t sensorType, std::string_view gasName, std::string_view units, int32_t range,
    uint8_t resolution, std::array<int32_t, 3> setpoints,
    std::array<uint8_t, 3> triggers = {kTriggerIncreasing, kTriggerIncreasing, kTriggerIncreasing});

// Ready-made sensors.
_DEVICE_PACKET_SENSOR_CONFIGURATION OxygenConfiguration();          // 0-25 %VOL, 19.5/18.0 low, 23.5 high, one decimal
_DEVICE_PACKET_SENSOR_CONFIGURATION CombustibleConfiguration();     // methane 0-100 %LEL, 10/20/50, whole numbers
_DEVICE_PACKET_SENSOR_CONFIGURATION CarbonMonoxideConfiguration();  // 0-300 PPM, 35/100/200, whole numbers
_DEVICE_PACKET_SENSOR_CONFIGURATION HydrogenSulfideConfiguration(); // 0-100 PPM, 10/15/50, one decimal

// Milliseconds since 1970-01-01 00:00:00 UTC of a calendar date and time (proleptic Gregorian).
int64_t EpochMilliseconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A calibration logged at `calibrationDate` (ms since 1970) for the given reason code (bit 7
// CALIBRATION_ADJUSTED may be set); plausible converter counts and adjustments.
_DEVICE_PACKET_SENSOR_CALIBRATION MakeCalibration(int64_t calibrationDate, uint8_t reason = 9 | CALIBRATION_ADJUSTED);

_CHANNEL_MAIN_RELAYS_CONFIGURATION MakeMainRelays(uint8_t alarm1, uint8_t alarm2, uint8_t alarm3, uint8_t fail);

// Bit of relay 1..8 on card 1..8 in a card-relay mask.
constexpr uint64_t CardRelayBit(int card, int relay) {
  return uint64_t{1} << ((card - 1) * 8 + (relay - 1));
}
_CHANNEL_CARD_RELAYS_CONFIGURATION MakeCardRelays(uint64_t alarm1, uint64_t alarm2, uint64_t alarm3, uint64_t fail);

// Static address 192.168.1.50/24 via 192.168.1.1, DHCP off, 19200 8N1 ports, slave 1, strobe
// installed, buzzer can silence, relays normally de-energized, overwrite, 24-hour time,
// time zone 31 ("+1 Cen Europe"), main relays per channel.
DEVICE_PACKET_CONFIGURATION_MAIN MakeSystemSettings();

EVENT_HARDWARE_STATE_DATA MakeHardwareState(uint64_t cardRelays, uint8_t mainRelays, uint8_t buzzer, uint8_t strobe);

} // namespace zev::testing
