// The log builder writes the file format byte for byte, and the sample generator is
// deterministic and writes only records a reader accepts.
#include "support/LogBuilder.h"
#include "support/SampleLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace zev::testing {
namespace {

// Reads four bytes at the given position little-endian, with b[at] as the lowest byte; the caller
// keeps at + 3 inside b.
uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
// Reinterprets the same bits as signed, so bytes F9 FF FF FF read as -7.
int32_t I32(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<int32_t>(U32(b, at)); }

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogBuilderTest, HeaderFieldsStandAtTheirOffsets) {
  LogBuilder log;
  // Fields are written as given, even day 31 of month 2 and a negative duration, so readers can be
  // tested against such headers.
  log.Start(2031, 2, 31, 23, 59, 58).Duration(-7).ReadingsPerChannel(5).ChannelMask(0x8000'0001u).Version(9);
  log.Event(0, 1, kEventOk);
  std::vector<uint8_t> b = log.Build();

  ASSERT_GE(b.size(), kLogHeaderSize);
  EXPECT_EQ(std::memcmp(b.data(), "ZEV Torvin 4810 Sensor Log File ", 32), 0);
  EXPECT_EQ(b[32], 9);
  EXPECT_EQ(U32(b, 36), 8u);             // S: one record without payload
  EXPECT_EQ(U32(b, 40), 0x8000'0001u);   // mask
  EXPECT_EQ(U32(b, 44), 5u);             // N
  EXPECT_EQ(b[48] | b[49] << 8, 2031);
  EXPECT_EQ((std::array<int, 5>{b[50], b[51], b[52], b[53], b[54]}), (std::array<int, 5>{2, 31, 23, 59, 58}));
  EXPECT_EQ(I32(b, 56), -7);              // D
  // The mask 0x80000001 has channels 0 and 31, so the readings take 2 channels * 5 readings * 4
  // bytes = 40 bytes after the 8-byte system log.
  EXPECT_EQ(b.size(), kLogHeaderSize + 8 + 2 * 5 * 4);

  // Defaults, and raw bytes patched over the finished header.
  b = LogBuilder().Signature("ZEV Torvin 4810 Sensor Log File_").HeaderByte(33, 0xAB).SystemLogSize(77).Build();
  EXPECT_EQ(b[31], '_');
  EXPECT_EQ(b[32], 4);
  EXPECT_EQ(b[33], 0xAB);
  EXPECT_EQ(U32(b, 36), 77u);
  EXPECT_EQ(U32(b, 40), 0u);
  EXPECT_EQ(U32(b, 44), 3'600u);  // N follows D
  EXPECT_EQ((std::array<int, 7>{b[48] | b[49] << 8, b[50], b[51], b[52], b[53], b[54], I32(b, 56)}),
            (std::array<int, 7>{2024, 1, 1, 0, 0, 0, 3'600}));
  // With no records and no channel in the mask, the file is the header alone.
  EXPECT_EQ(b.size(), kLogHeaderSize);  // S claims 77 bytes, but no record was added
}

TEST(LogBuilderTest, RecordHeadCheckByteAndPayload) {
  LogBuilder log;
  log.Duration(0).ChannelMask(0);
  log.Record(0, 1, 0);  // the check byte of a head "OK", channel byte 1, L 0, time 0 is 0xFE
  log.Event(kWholeDevice, -2, 23);
  // Channel 4 is written as channel byte 5, and time 0x01020304 is stored as 04 03 02 01.
  log.MainRelays(4, 0x01020304, MakeMainRelays(1, 2, 4, kMainRelaysCommon));
  log.Event(0, 7, kEventOk).WithBadCheck();
  log.Event(0, 8, kEventOk).WithCheckByte(0x11);
  log.MainRelays(1, 9, MakeMainRelays(1, 1, 1, 1)).WithPayloadUnits(2);
  log.EndMarker();
  const std::vector<uint8_t> b = log.Build();
  const std::vector<uint8_t> s(b.begin() + kLogHeaderSize, b.end());

  ASSERT_EQ(s.size(), 8u + 8 + 16 + 8 + 8 + 16 + 8);
  EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.begin() + 8), (std::vector<uint8_t>{0xFE, 0, 1, 0, 0, 0, 0, 0}));
  // The check byte is the complement of the sum of the other head bytes, truncated to 8 bits;
  // channel byte 0 is the whole device, and time -2 is stored as FE FF FF FF.
  EXPECT_EQ(std::vector<uint8_t>(s.begin() + 8, s.begin() + 16),
            (std::vector<uint8_t>{static_cast<uint8_t>(~(23 + 0xFE + 0xFF + 0xFF + 0xFF)), 23, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
  // Type 19 carries 8 payload bytes: the record's 4, then zeros; the check covers the payload.
  const std::vector<uint8_t> relays(s.begin() + 16, s.begin() + 32);
  EXPECT_EQ(relays, (std::vector<uint8_t>{static_cast<uint8_t>(~(19 + 5 + 1 + 4 + 3 + 2 + 1 + 1 + 2 + 4 + 255)), 19, 5, 1,
                                          4, 3, 2, 1, 1, 2, 4, 255, 0, 0, 0, 0}));
  // WithBadCheck stores the correct check byte plus one.
  EXPECT_EQ(s[32], static_cast<uint8_t>(RecordCheckByte(&s[32], 8) + 1));
  EXPECT_EQ(s[40], 0x11);
  EXPECT_EQ(s[48 + 3], 2);                // L overridden ...
  EXPECT_EQ(s[48 + 16 + 1], 0xFF);        // ... but the payload stays 8 bytes: the end marker follows
  EXPECT_EQ(s[48], RecordCheckByte(&s[48], 16));
  EXPECT_EQ(s[64], RecordCheckByte(&s[64], 8));
  // The fourth record starts 8 + 8 + 16 = 32 bytes after the header.
  EXPECT_EQ(log.RecordOffset(3), kLogHeaderSize + 32);
}

TEST(LogBuilderTest, TypedRecordsCarryTheFixedLengthOfTheirType) {
  LogBuilder log;
  log.Configuration(0, 1, CombustibleConfiguration());
  log.Calibration(0, 2, MakeCalibration(EpochMilliseconds(2024, 1, 1)));
  log.MainRelays(0, 3, MakeMainRelays(1, 2, 4, 8));
  log.CardRelays(0, 4, MakeCardRelays(1, 2, 3, 4));
  log.SystemSettings(kWholeDevice, 5, MakeSystemSettings());
  log.HardwareState(3, 6, MakeHardwareState(CardRelayBit(8, 8), 9, 2, 1));
  log.Event(0, 7, kEventAlarm1);
  const std::vector<uint8_t> b = log.Build();

  // Pairs of type and the payload bytes the reader keeps; the event, type 1, keeps none.
  const std::array<std::pair<uint8_t, std::size_t>, 7> expected = {{{17, 104}, {18, 72}, {19, 4}, {20, 32}, {21, 60}, {22, 16}, {1, 0}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto at = static_cast<std::size_t>(log.RecordOffset(i));
    const auto [type, kept] = expected[i];
    SCOPED_TRACE(int{type});
    EXPECT_EQ(b[at + 1], type);
    EXPECT_EQ(b[at + 3], PayloadUnitsForType(type));
    EXPECT_EQ(KeptPayloadBytesForType(type), kept);
    // The check byte covers the 8-byte head and every 8-byte payload unit of the type.
    EXPECT_EQ(b[at], RecordCheckByte(&b[at], 8 + 8 * std::size_t{PayloadUnitsForType(type)}));
    // Times 1 to 7 in record order confirm that each record starts at RecordOffset(i).
    EXPECT_EQ(I32(b, at + 4), static_cast<int32_t>(i + 1));
  }
  EXPECT_EQ(b[log.RecordOffset(4) + 2], 0);  // the whole device
  // Channel 3 is written as channel byte 4.
  EXPECT_EQ(b[log.RecordOffset(5) + 2], 4);  // channel 3
  _DEVICE_PACKET_SENSOR_CONFIGURATION stored;
  std::memcpy(&stored, &b[log.RecordOffset(0) + 8], sizeof stored);
  const int32_t range = stored.range;  // packed and unaligned: read by value
  EXPECT_EQ(range, 100'000);
  EXPECT_STREQ(stored.gasName, "Methane");
  EXPECT_STREQ(stored.units, "%LEL");
  // S is the file size minus the header and channel 0's readings: 4 bytes times the default N of
  // 3600.
  EXPECT_EQ(U32(b, 36), b.size() - kLogHeaderSize - 4 * 3'600);  // S; channel 0 got its mask bit
}

TEST(LogBuilderTest, ReadingsBlocksInChannelOrderPaddedToN) {
  LogBuilder log;
  // N is 3 although the duration is 4, so each channel block holds three readings.
  log.Duration(4).ReadingsPerChannel(3).Channels({2, 7, 30});
  log.Readings(7, [](uint32_t s) { return 700 + static_cast<int32_t>(s); });
  // Fewer readings than N are padded with INT_MIN. A generator is called with s = 0 to N - 1,
  // giving 700, 701, 702 for channel 7.
  log.Readings(2, std::vector<int32_t>{-1, 2});
  log.Readings(5, std::vector<int32_t>{5});  // not in the explicit mask: not written
  const std::vector<uint8_t> b = log.Build();

  // No records were added, so the file is the header plus 3 channels * 3 readings * 4 bytes = 36.
  ASSERT_EQ(b.size(), kLogHeaderSize + 3 * 3 * 4);
  const std::size_t at = kLogHeaderSize;
  EXPECT_EQ(log.ReadingsOffset(2), at);
  // Blocks follow ascending channel order, 12 bytes apart, whatever order the Readings calls came
  // in.
  EXPECT_EQ(log.ReadingsOffset(7), at + 12);
  EXPECT_EQ(log.ReadingsOffset(30), at + 24);
  const std::array<int32_t, 9> expected = {-1, 2, INT_MIN, 700, 701, 702, INT_MIN, INT_MIN, INT_MIN};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(I32(b, at + 4 * i), expected[i]) << i;

  // Unless set, the mask holds the channels given readings or a configuration.
  LogBuilder derived;
  derived.Configuration(9, 0, OxygenConfiguration()).Readings(1, std::vector<int32_t>{1});
  // Channel 9 has a configuration and channel 1 has readings, so bits 1 and 9 are set.
  EXPECT_EQ(derived.Mask(), (1u << 1) | (1u << 9));

  LogBuilder tooMany;
  tooMany.Duration(1).Readings(0, std::vector<int32_t>{1, 2});
  // Two readings exceed the N of 1 that follows the duration, so Build throws.
  EXPECT_THROW(tooMany.Build(), std::invalid_argument);
}

TEST(LogBuilderTest, TruncatedOutputIsAPrefixAndFilesMatchMemory) {
  LogBuilder log;
  log.Duration(10).Configuration(0, 0, OxygenConfiguration()).Event(0, 3, kEventAlarm1).EndMarker();
  log.Readings(0, [](uint32_t s) { return 20'900 + static_cast<int32_t>(s); });
  log.Readings(3, [](uint32_t s) { return -static_cast<int32_t>(s); });
  const std::vector<uint8_t> full = log.Build();
  // FileSize predicts the size that Build produces.
  ASSERT_EQ(full.size(), log.FileSize());

  // The cuts fall at zero, inside the header, at its end, mid-record, mid-readings, one byte
  // short, exactly at the end and past it.
  for (uint64_t cut : {uint64_t{0}, uint64_t{100}, uint64_t{512}, log.RecordOffset(1) + 3, log.ReadingsOffset(3) + 2,
                       log.FileSize() - 1, log.FileSize(), log.FileSize() + 10}) {
    SCOPED_TRACE(cut);
    // The copy is cut, so log keeps producing the full file for the comparison.
    LogBuilder cutLog = log;
    cutLog.TruncateAt(cut);
    const std::vector<uint8_t> bytes = cutLog.Build();
    // A cut past the end gives the full file, with no padding added.
    const std::size_t size = static_cast<std::size_t>(std::min<uint64_t>(cut, full.size()));
    EXPECT_EQ(bytes, std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)));
    EXPECT_EQ(ReadAll(cutLog.WriteTemp().path()), bytes);
  }
}

TEST(LogBuilderTest, TempFileRemovesItself) {
  std::string path;
  {
    TempFile file(std::vector<uint8_t>{1, 2, 3});
    path = file.path();
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{1, 2, 3}));
    // After the move the file still exists under the same path; it is gone once both objects leave
    // the scope.
    TempFile moved = std::move(file);
    EXPECT_EQ(moved.path(), path);
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Walks a system log the way a reader validates it; returns the records accepted and whether the
// walk ended exactly at an end marker.
struct Walked {
  std::vector<std::array<int32_t, 3>> records;  // type, channel byte, time
  std::size_t endMarkerAt = SIZE_MAX;
};
// The walk starts after the header and ends at header + S. It stops at the first record a reader
// would reject. Each channel keeps the last time it saw, and channel byte 0 counts for every
// channel.
Walked WalkSystemLog(const std::vector<uint8_t>& b, int32_t duration) {
  Walked walked;
  const std::size_t end = kLogHeaderSize + U32(b, 36);
  std::size_t at = kLogHeaderSize;
  std::array<int64_t, kChannelCount> last;
  last.fill(INT64_MIN);
  // Only a full 8-byte head inside S is read.
  while (at + 8 <= end) {
    const uint8_t type = b[at + 1], channelByte = b[at + 2], units = b[at + 3];
    const int32_t time = I32(b, at + 4);
    if (type == kTypeEndOfLog) {
      walked.endMarkerAt = at - kLogHeaderSize;
      break;
    }
    const std::size_t size = 8 + 8 * std::size_t{units};
    // The walk stops at a record that overruns S, has a wrong check byte, a channel byte above 32,
    // a type above 34, an L unlike its type's, or a time outside 0 to duration - 1.
    if (at + size > end || b[at] != RecordCheckByte(&b[at], size) || channelByte > 32 || type > 34 ||
        units != PayloadUnitsForType(type) || time >= duration || time < 0) {
      break;
    }
    // Channel byte 0 covers all kChannelCount channels; channel byte n covers channel n - 1 alone.
    const int from = channelByte == 0 ? 0 : channelByte - 1, to = channelByte == 0 ? kChannelCount : channelByte;
    for (int c = from; c < to; ++c) {
      // Times must strictly increase per channel; an equal time ends the walk just as an earlier
      // one does.
      if (time <= last[c]) return walked;  // a reader would skip it: the generator must not write one
      last[c] = time;
    }
    walked.records.push_back({type, channelByte, time});
    at += size;
  }
  return walked;
}

TEST(SampleLogTest, DeterministicAndWhollyAccepted) {
  SampleLogOptions options;
  options.channels = 3;
  options.days = 2;
  const std::vector<uint8_t> first = MakeSampleLog(options).Build();
  const TempFile file = MakeSampleLog(options).WriteTemp();
  // Two separately made samples with the same options must give identical bytes, in memory and on
  // disk.
  EXPECT_EQ(ReadAll(file.path()), first);

  options.seed += 1;
  // A different seed must change the bytes.
  EXPECT_NE(MakeSampleLog(options).Build(), first);

  EXPECT_EQ(U32(first, 40), (1u << 0) | (1u << 1) | (1u << 2));
  const int32_t duration = I32(first, 56);
  EXPECT_EQ(duration, 2 * 86'400);
  EXPECT_EQ(U32(first, 44), static_cast<uint32_t>(duration));
  // The size is the header, plus S, plus 3 channels * 4 bytes * N, with N equal to the duration in
  // seconds.
  ASSERT_EQ(first.size(), kLogHeaderSize + U32(first, 36) + 3ull * 4 * static_cast<uint32_t>(duration));

  const Walked walked = WalkSystemLog(first, duration);
  // The end marker must be the last 8 bytes of S, so the walk accepted every record before it.
  EXPECT_EQ(walked.endMarkerAt, U32(first, 36) - 8);
  std::set<int> types, deviceTypes;
  // Records with channel byte 0 go to the device set; all others go to the channel set.
  for (const auto& [type, channelByte, time] : walked.records) (channelByte == 0 ? deviceTypes : types).insert(type);
  for (int type : std::initializer_list<int>{kEventOk, kEventAlarm1, kEventWarmingUp, 17, 18, 19, 20, 22}) EXPECT_TRUE(types.count(type)) << type;
  for (int type : std::initializer_list<int>{kEventPowerOn, 21, 22}) EXPECT_TRUE(deviceTypes.count(type)) << type;
  // Three channels give six configuration-change records.
  EXPECT_EQ(std::count_if(walked.records.begin(), walked.records.end(),
                          [](const auto& r) { return r[0] == kTypeConfigurationChange; }),
            6);  // one at power-on and one change per channel
}

} // namespace
} // namespace zev::testing
