/*
 * Makes ready-filled payload structures for tests to pass to LogBuilder: sensor configurations
 * with three alarms, calibrations, relay maps, device system settings and hardware state. Each one
 * starts from a zeroed structure and sets only the fields a test usually needs. EpochMilliseconds
 * turns a calendar date into milliseconds since the Unix epoch, the unit of the calibration's
 * install date.
 */
#include "support/LogRecords.h"

namespace zev::testing {

_DEVICE_PACKET_SENSOR_CONFIGURATION MakeSensorConfiguration(
    uint8_t sensorType, std::string_view gasName, std::string_view units, int32_t range,
    uint8_t resolution, std::array<int32_t, 3> setpoints, std::array<uint8_t, 3> triggers) {
  _DEVICE_PACKET_SENSOR_CONFIGURATION c{};
  for (int i = 0; i < 3; ++i) {
    c.alarm[i].setpoint = setpoints[i];
    c.alarm[i].onDelay = 0;
    c.alarm[i].offDelay = 0;
    c.alarm[i].trigger = triggers[i];
    c.alarm[i].type = kAlarmSelfResetting;
    c.alarm[i].strobe = 0;
  }
  // The dead band is 2% of range: 100,000 gives 2,000. Callers such as OxygenConfiguration
  // overwrite it afterwards.
  c.deadBand = range / 50;
  SetText(c.gasName, gasName);
  SetText(c.units, units);
  c.range = range;
  c.state = 2;  // online
  c.sensorType = sensorType;
  c.resolution = resolution;
  c.noiseFilter = 4;  // 5 seconds
  // These comparisons rely on the numeric order of the sensor type codes: types up to kSensorRwgb
  // get zero correction and zero follower, and types from kSensorM2A on get address 1.
  const bool zeroSettings = sensorType <= kSensorRwgb;
  c.zeroCorrection = zeroSettings ? 1 : 0;
  c.zeroFollower = zeroSettings ? 1 : 0;
  c.strobe = 3;  // alarms and fail
  c.address = sensorType >= kSensorM2A ? 1 : 0;
  return c;
}

_DEVICE_PACKET_SENSOR_CONFIGURATION OxygenConfiguration() {
  auto c = MakeSensorConfiguration(kSensorOxygen, "Oxygen", "%VOL", 25'000, 2, {19'500, 18'000, 23'500},
                                   {kTriggerDecreasing, kTriggerDecreasing, kTriggerIncreasing});
  // Set after the call, replacing the 25,000 / 50 = 500 worked out from the range.
  c.deadBand = 200;
  return c;
}

_DEVICE_PACKET_SENSOR_CONFIGURATION CombustibleConfiguration() {
  return MakeSensorConfiguration(kSensorPreAmp, "Methane", "%LEL", 100'000, 1, {10'000, 20'000, 50'000});
}

_DEVICE_PACKET_SENSOR_CONFIGURATION CarbonMonoxideConfiguration() {
  auto c = MakeSensorConfiguration(kSensorT3A, "Carbon Monoxide", "PPM", 300'000, 1, {35'000, 100'000, 200'000});
  c.deadBand = 5'000;
  return c;
}

_DEVICE_PACKET_SENSOR_CONFIGURATION HydrogenSulfideConfiguration() {
  return MakeSensorConfiguration(kSensor4to20, "Hydrogen Sulfide", "PPM", 100'000, 2, {10'000, 15'000, 50'000});
}

int64_t EpochMilliseconds(int year, int month, int day, int hour, int minute, int second) {
  // Days from civil (Gregorian), valid for any year.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  // Subtracting 399 first makes the division round down for negative years, so each date falls in
  // the right 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Months are counted from March (March = 0, February = 11), so the leap day ends the shifted
  // year; that is why y was lowered for January and February.
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719,468 makes the Unix epoch day 0: for its first day y = 1969, era 4, yoe 369, mp 10, doy
  // 306, doe 135,080, and 4 × 146,097 + 135,080 − 719,468 = 0.
  const int64_t days = era * 146'097 + doe - 719'468;
  return ((days * 24 + hour) * 60 + minute) * 60'000 + static_cast<int64_t>(second) * 1'000;
}

_DEVICE_PACKET_SENSOR_CALIBRATION MakeCalibration(int64_t calibrationDate, uint8_t reason) {
  _DEVICE_PACKET_SENSOR_CALIBRATION c{};
  // The install date is the same on every call; only the calibration date and the reason vary.
  c.installDate = EpochMilliseconds(2023, 6, 12, 9, 30);
  c.calibrationDate = calibrationDate;
  c.minAdjustment = -5'000;
  c.maxAdjustment = 5'000;
  c.readingZero = 0;
  c.readingSpan = 50'000;
  c.autoCal = 50'000;
  c.lelCurrent = 0;
  c.adcZero = 410;
  c.adcSpan = 2'380;
  c.reason = reason;
  return c;
}

_CHANNEL_MAIN_RELAYS_CONFIGURATION MakeMainRelays(uint8_t alarm1, uint8_t alarm2, uint8_t alarm3, uint8_t fail) {
  return {alarm1, alarm2, alarm3, fail};
}

_CHANNEL_CARD_RELAYS_CONFIGURATION MakeCardRelays(uint64_t alarm1, uint64_t alarm2, uint64_t alarm3, uint64_t fail) {
  return {alarm1, alarm2, alarm3, fail};
}

DEVICE_PACKET_CONFIGURATION_MAIN MakeSystemSettings() {
  // The system settings rows test reads these defaults back: baud code 2 prints as 19200, parity 0
  // as None, relays 0 as Normally De-Energized and calibrateTimeout as 30.
  DEVICE_PACKET_CONFIGURATION_MAIN s{};
  const uint8_t ip[4] = {192, 168, 1, 50}, mask[4] = {255, 255, 255, 0}, gateway[4] = {192, 168, 1, 1};
  std::memcpy(s.staticIp, ip, 4);
  std::memcpy(s.subnetMask, mask, 4);
  std::memcpy(s.staticGateway, gateway, 4);
  s.flags = 0;
  s.masterBaudrate = 2;
  s.masterParity = 0;
  s.slaveId = 1;
  s.slaveBaudrate = 2;
  s.slaveParity = 0;
  s.strobe = 1;
  s.buzzer = 1;
  s.relays = 0;
  s.dataLog = 1;
  s.setupTimeout = 15;
  s.calibrateTimeout = 30;
  s.timeFormat = 1;
  s.timeZone = 31;
  s.mainRelays = 0;
  return s;
}

EVENT_HARDWARE_STATE_DATA MakeHardwareState(uint64_t cardRelays, uint8_t mainRelays, uint8_t buzzer, uint8_t strobe) {
  EVENT_HARDWARE_STATE_DATA h{};
  h.cardRelays = cardRelays;
  h.mainRelays = mainRelays;
  h.buzzer = buzzer;
  h.strobe = strobe;
  return h;
}

} // namespace zev::testing
