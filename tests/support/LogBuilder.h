// Builds sensor log files for tests, benchmarks and the sample-log generator.
//
//   LogBuilder log;
//   log.Duration(600).Channels({0, 3})
//      .Configuration(0, 0, CombustibleConfiguration())
//      .Configuration(3, 0, OxygenConfiguration())
//      .Event(0, 10, kEventAlarm1)
//      .Event(0, 11, kEventOk).WithBadCheck()
//      .Readings(3, [](uint32_t s) { return 20'900 + int32_t(s % 7); });
//   TempFile file = log.WriteTemp();
//   doc.OnOpenDocument(file.path());
//
// Defaults: valid signature, format version 4, start 2024-01-01 00:00:00, D = 3,600 s,
// N = D, S = the bytes of the records added. The channel mask, unless set, holds every channel
// given readings or a configuration record. Every masked channel gets a block of N readings:
// its readings, padded with "no reading" (INT_MIN), or all INT_MIN when none were given.
// Nothing is checked against the format: a test may write any byte it likes.
#pragma once

#include "document/LogFormat.h"
#include "support/LogRecords.h"
#include "support/LogWriter.h"
#include "support/TempFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zev::testing {

// Channel number of records that concern the whole device (channel byte 0).
inline constexpr int kWholeDevice = -1;

// Readings by second.
using ReadingAt = std::function<int32_t(uint32_t second)>;
// Fills out[i] with the reading of second first + i; called with rising `first`, block after block.
using ReadingsFiller = std::function<void(uint32_t first, std::span<int32_t> out)>;

class LogBuilder {
public:
  LogBuilder();

  // ---- Header ----
  LogBuilder& Signature(std::string_view text);  // the first 32 bytes of text, zero-padded
  LogBuilder& Version(uint8_t version);
  // Raw field values, so out-of-range dates can be written.
  LogBuilder& Start(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  LogBuilder& Duration(int32_t seconds);         // D
  LogBuilder& ReadingsPerChannel(uint32_t count); // N (default: follows D, 0 when D < 0)
  LogBuilder& ChannelMask(uint32_t mask);
  LogBuilder& Channels(std::initializer_list<int> channels);  // mask from channel numbers
  LogBuilder& SystemLogSize(uint32_t bytes);     // S written in the header; records unchanged
  // Overwrite header bytes after every field is in place (offset + size must be <= 512).
  LogBuilder& HeaderBytes(std::size_t offset, std::span<const uint8_t> bytes);
  LogBuilder& HeaderByte(std::size_t offset, uint8_t value);

  // ---- System log, written in the order added ----
  // Any record. `channelByte` is the byte in the file: channel + 1, or 0 for the whole device.
  LogBuilder& Record(uint8_t type, uint8_t channelByte, int32_t time, std::span<const uint8_t> payload = {});
  // The typed helpers take a channel number 0..31, or kWholeDevice.
  LogBuilder& Event(int channel, int32_t time, uint8_t type);
  LogBuilder& Configuration(int channel, int32_t time, const _DEVICE_PACKET_SENSOR_CONFIGURATION& record);
  LogBuilder& Calibration(int channel, int32_t time, const _DEVICE_PACKET_SENSOR_CALIBRATION& record);
  LogBuilder& MainRelays(int channel, int32_t time, const _CHANNEL_MAIN_RELAYS_CONFIGURATION& record);  // 8 bytes, zero-padded
  LogBuilder& CardRelays(int channel, int32_t time, const _CHANNEL_CARD_RELAYS_CONFIGURATION& record);
  LogBuilder& SystemSettings(int channel, int32_t time, const DEVICE_PACKET_CONFIGURATION_MAIN& record); // 64 bytes, zero-padded
  LogBuilder& HardwareState(int channel, int32_t time, const EVENT_HARDWARE_STATE_DATA& record);
  LogBuilder& EndMarker();
  LogBuilder& RawSystemLog(std::span<const uint8_t> bytes);

  // Change the record added last (not an end marker or raw bytes).
  LogBuilder& WithPayloadUnits(uint8_t units);  // the L byte only; the payload stays as it is
  LogBuilder& WithCheckByte(uint8_t check);
  LogBuilder& WithBadCheck();                   // the correct check byte plus one

  // ---- Readings blocks ----
  LogBuilder& Readings(int channel, std::vector<int32_t> readings);  // at most N
  LogBuilder& Readings(int channel, ReadingAt reading);
  LogBuilder& ReadingsBlocks(int channel, ReadingsFiller filler);

  // ---- Output ----
  // Cut every output at this many bytes.
  LogBuilder& TruncateAt(uint64_t bytes);
  std::vector<uint8_t> Build() const;
  void WriteTo(ByteSink& sink) const;                        // streams block by block
  void WriteFile(const std::filesystem::path& path) const;   // streams; never holds the file
  TempFile WriteTemp() const;

  // ---- Layout of the file as it will be written (before truncation) ----
  SENSOR_LOG_HEADER Header() const;
  std::vector<uint8_t> SystemLogBytes() const;
  uint32_t Mask() const;
  uint32_t ReadingsCount() const;  // N
  std::size_t RecordCount() const { return m_items.size(); }
  // File offset of the i-th item added to the system log (record, end marker or raw bytes).
  uint64_t RecordOffset(std::size_t index) const;
  uint64_t ReadingsOffset(int channel) const;  // of a masked channel's block
  uint64_t FileSize() const;

private:
  struct Item {
    enum class Kind { Record, EndMarker, Raw } kind = Kind::Record;
    RecordSpec record;           // Kind::Record
    std::vector<uint8_t> raw;    // Kind::Raw
  };

  LogBuilder& Add(uint8_t type, int channel, int32_t time, std::vector<uint8_t> payload);
  RecordSpec& LastRecord();
  std::vector<uint8_t> EncodeSystemLog(std::vector<uint64_t>* offsets) const;
  SENSOR_LOG_HEADER HeaderFor(std::size_t systemLogBytes) const;
  uint64_t ReadingsBytes() const;

  SENSOR_LOG_HEADER m_header;
  std::optional<uint32_t> m_readingsPerChannel;
  std::optional<uint32_t> m_mask;
  std::optional<uint32_t> m_systemLogSize;
  std::vector<std::pair<std::size_t, std::vector<uint8_t>>> m_headerPatches;
  std::vector<Item> m_items;
  std::array<ReadingsFiller, kChannelCount> m_readings;
  std::array<std::size_t, kChannelCount> m_readingsLength{};  // given vector lengths, for the N check
  uint32_t m_configuredChannels = 0;
  std::optional<uint64_t> m_truncateAt;
};

} // namespace zev::testing
