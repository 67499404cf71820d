/*
 * Checks how sensor configuration codes become names, which settings each sensor type shows, and
 * how a configuration record read from file bytes is interpreted. Compile-time checks fix the size
 * of each name table. The table test then walks every code of each table, plus codes outside it,
 * which must give empty text. The record tests lay bytes at fixed offsets, copy them into the
 * packed struct, and check both the fields and the texts formatted from them.
 */
#include "document/SensorConfiguration.h"
#include "document/Texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace zev {
namespace {

// A name table that gains or loses an entry stops the build before the runtime table test can run.
static_assert(std::size(g_pszSensorTypeNames) == 7);
static_assert(std::size(g_pszSensorStateNames) == 3);
static_assert(std::size(g_pszNoiseFilterNames) == 10);
static_assert(std::size(g_pszOnOffNames) == 2);
static_assert(std::size(g_pszSensorStrobeNames) == 4);
static_assert(std::size(g_pszAlarmTriggerNames) == 2);
static_assert(std::size(g_pszAlarmTypeNames) == 2);
static_assert(std::size(g_pszAlarmStrobeNames) == 3);

// Pairs a lookup function with the names it must return for codes 0 upward; name labels the
// failures.
struct TableCase {
  const char* name;
  const char16_t* (*lookup)(int);
  std::vector<std::u16string> names;
};

TEST(SensorConfigurationTest, CodeTablesAndCodesOutsideThem) {
  const TableCase tables[] = {
      {"sensor type",
       SensorTypeName,
       {u"Pre Amp", u"Oxygen", u"RWGB", u"4-20", u"M2A", u"T3A", u"VOC"}},
      {"sensor state", SensorStateName, {u"Not Used", u"Offline", u"Online"}},
      {"noise filter",
       NoiseFilterName,
       {u"1 second", u"2 seconds", u"3 seconds", u"4 seconds", u"5 seconds", u"6 seconds",
        u"7 seconds", u"8 seconds", u"9 seconds", u"10 seconds"}},
      {"on/off", OnOffName, {u"Off", u"On"}},
      {"sensor strobe",
       SensorStrobeName,
       {u"No Strobe", u"Alarms Only", u"Fail Only", u"Alarms and Fail"}},
      {"alarm trigger", AlarmTriggerName, {u"Increasing", u"Decreasing"}},
      {"alarm type", AlarmTypeName, {u"Self Resetting", u"Latching"}},
      {"alarm strobe", AlarmStrobeName, {u"No Strobe", u"Non-Resettable", u"Resettable"}},
  };
  for (const TableCase& t : tables) {
    SCOPED_TRACE(t.name);
    const int count = static_cast<int>(t.names.size());
    // Codes 0 to count - 1 must give the listed names, in order.
    for (int code = 0; code < count; ++code) EXPECT_EQ(t.lookup(code), t.names[code]) << code;
    // Codes past the end, negative codes and the int extremes must all give empty text, so each
    // lookup range-checks both ends of its table.
    for (int code : {count, count + 1, 127, 255, -1, INT_MAX, INT_MIN})
      EXPECT_EQ(std::u16string(t.lookup(code)), u"") << code;
  }
}

TEST(SensorConfigurationTest, SettingsShownPerSensorType) {
  struct Case {
    int type;
    bool deadBandAndNoiseFilter, zeroSettings, address;
  };
  const Case cases[] = {
      {SENSOR_TYPE_PRE_AMP, true, true, false}, {SENSOR_TYPE_OXYGEN, true, true, false},
      {SENSOR_TYPE_RWGB, true, true, false},    {SENSOR_TYPE_4_20, true, false, false},
      {SENSOR_TYPE_M2A, false, false, true},    {SENSOR_TYPE_T3A, false, false, true},
      {SENSOR_TYPE_VOC, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Each of the seven listed types must match all three flags; SCOPED_TRACE puts the type code
    // into any failure.
    EXPECT_EQ(ShowsDeadBandAndNoiseFilter(c.type), c.deadBandAndNoiseFilter);
    EXPECT_EQ(ShowsZeroSettings(c.type), c.zeroSettings);
    EXPECT_EQ(ShowsAddress(c.type), c.address);
  }
  // An unknown type has no zero settings or address; its dead band is not excluded.
  for (int type : {7, 255}) {
    // The type name table has seven entries, so codes 7 and 255 have no name. These types still
    // show the dead band and noise filter.
    EXPECT_TRUE(ShowsDeadBandAndNoiseFilter(type));
    EXPECT_FALSE(ShowsZeroSettings(type));
    EXPECT_FALSE(ShowsAddress(type));
  }
}

// A record as the controller writes it: 104 little-endian bytes, range at the unaligned offset 86.
TEST(SensorConfigurationTest, RecordFieldsFromFileBytes) {
  // The extra leading byte puts r at an odd address, so the record is copied out of unaligned
  // memory.
  uint8_t bytes[1 + sizeof(_DEVICE_PACKET_SENSOR_CONFIGURATION)] = {};
  uint8_t* const r = bytes + 1;  // odd address, as inside a system-log buffer
  // put32 writes v little-endian: byte i holds bits 8i to 8i + 7 of the value.
  auto put32 = [r](int offset, int32_t v) {
    for (int i = 0; i < 4; ++i) r[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  };
  put32(12, 50'000);   // alarm 2 setpoint
  r[12 + 6] = 0xFF;    // alarm 2 off delay -1
  r[12 + 7] = 0xFF;
  r[12 + 9] = ALARM_TYPE_LATCHING;
  put32(36, -250);     // dead band
  // Only 19 characters are copied; the zero-filled buffer supplies the terminating NUL at offset
  // 59.
  std::memcpy(r + 40, "Boiler room, east w", 19);     // 19 characters and the NUL
  std::memcpy(r + 60, "Carbon monoxide (CO", 19);
  // The units end with a NUL at offset 85, just before the range at 86.
  std::memcpy(r + 80, "mg/m3", 5);                   // 5 characters and the NUL
  put32(86, 1'000'000);  // range
  r[90] = SENSOR_STATE_ONLINE;
  r[91] = SENSOR_TYPE_4_20;
  r[92] = 1;
  // Code 9 of the noise filter table reads as "10 seconds" below.
  r[93] = 9;
  r[98] = 200;

  _DEVICE_PACKET_SENSOR_CONFIGURATION record;
  // Copying into an aligned local struct avoids reading fields in place at r's odd address.
  std::memcpy(&record, r, sizeof record);
  // Packed fields are read by value: a reference to one could be misaligned.
  EXPECT_EQ(int32_t{record.range}, 1'000'000);
  EXPECT_EQ(int32_t{record.deadBand}, -250);
  EXPECT_EQ(int32_t{record.alarm[1].setpoint}, 50'000);
  EXPECT_EQ(int16_t{record.alarm[1].offDelay}, -1);
  EXPECT_EQ(record.alarm[1].type, ALARM_TYPE_LATCHING);
  EXPECT_EQ(record.address, 200);

  EXPECT_EQ(ConfigurationLocation(record), u"Boiler room, east w");
  EXPECT_EQ(ConfigurationGasName(record), u"Carbon monoxide (CO");
  EXPECT_EQ(ConfigurationUnits(record), u"mg/m3");
  EXPECT_EQ(std::u16string(SensorStateName(record.state)), u"Online");
  EXPECT_EQ(std::u16string(NoiseFilterName(record.noiseFilter)), u"10 seconds");
  // The description joins the type name, gas name, range in display units and the units text.
  EXPECT_EQ(FormatSensorDescription(record), u"4-20: Carbon monoxide (CO 1000 mg/m3");
}

TEST(SensorConfigurationTest, ResolutionWithoutCodeShowsNaButKeepsTexts) {
  _DEVICE_PACKET_SENSOR_CONFIGURATION record;
  // Zero-filling supplies the NULs after the 2-, 1- and 3-character strings copied below.
  std::memset(&record, 0, sizeof record);
  record.sensorType = SENSOR_TYPE_OXYGEN;
  record.resolution = 255;
  record.range = 25'000;
  record.deadBand = 100;
  record.alarm[0].setpoint = 19'500;
  std::memcpy(record.gasName, "O2", 2);
  std::memcpy(record.units, "%", 1);
  std::memcpy(record.location, "Lab", 3);
  // Resolution 255 has no code, so every reading formats as "N/A". The gas, units and location
  // texts are still shown.
  EXPECT_EQ(FormatReading(record.deadBand, record.resolution), u"N/A");
  EXPECT_EQ(FormatReading(record.alarm[0].setpoint, record.resolution), u"N/A");
  EXPECT_EQ(FormatSensorDescription(record), u"Oxygen: O2 N/A %");
  EXPECT_EQ(ConfigurationLocation(record), u"Lab");
}

} // namespace
} // namespace zev
