/*
 * Collects everything a sensor log file is made of and writes it out in file order: the header,
 * the system log items in the order added, then one block of N 32-bit readings per masked channel,
 * in rising channel order. Setters only store values. The header's S, mask and N are worked out
 * when a write or a layout query asks for them, and header patches go over them last. Every query
 * and every write encodes the system log again from the stored items, so a query always matches
 * what the next write produces, truncation aside. Readings come from per-channel fillers, which
 * are asked for one block at a time.
 */
#include "support/LogBuilder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zev::testing {
namespace {

// Maps kWholeDevice (-1) to byte 0 and channel c to c + 1, so 254 gives 255, the largest byte; any
// number that would not fit a byte is refused rather than wrapped.
uint8_t ChannelByte(int channel) {
  if (channel < kWholeDevice || channel > 254) {
    throw std::invalid_argument("channel " + std::to_string(channel) + " has no channel byte");
  }
  return static_cast<uint8_t>(channel + 1);
}

// Readings and derived masks are indexed by channel, so only numbers below kChannelCount pass
// here, a narrower range than ChannelByte accepts.
void CheckChannelNumber(int channel) {
  if (channel < 0 || channel >= kChannelCount) {
    throw std::invalid_argument("channel " + std::to_string(channel) + " outside 0..31");
  }
}

// Readings written per piece: large writes, bounded memory.
constexpr std::size_t kReadingsChunk = std::size_t{1} << 18;

} // namespace

// D defaults to an hour and N follows D unless set, so a fresh builder writes 3,600 readings per
// masked channel.
LogBuilder::LogBuilder() : m_header(DefaultLogHeader()) { m_header.durationSeconds = 3'600; }

LogBuilder& LogBuilder::Signature(std::string_view text) {
  SetSignature(m_header, text);
  return *this;
}

LogBuilder& LogBuilder::Version(uint8_t version) {
  m_header.version = version;
  return *this;
}

LogBuilder& LogBuilder::Start(int year, int month, int day, int hour, int minute, int second) {
  m_header.year = static_cast<uint16_t>(year);
  m_header.month = static_cast<uint8_t>(month);
  m_header.day = static_cast<uint8_t>(day);
  m_header.hour = static_cast<uint8_t>(hour);
  m_header.minute = static_cast<uint8_t>(minute);
  m_header.second = static_cast<uint8_t>(second);
  return *this;
}

LogBuilder& LogBuilder::Duration(int32_t seconds) {
  m_header.durationSeconds = seconds;
  return *this;
}

LogBuilder& LogBuilder::ReadingsPerChannel(uint32_t count) {
  m_readingsPerChannel = count;
  return *this;
}

LogBuilder& LogBuilder::ChannelMask(uint32_t mask) {
  m_mask = mask;
  return *this;
}

LogBuilder& LogBuilder::Channels(std::initializer_list<int> channels) {
  uint32_t mask = 0;
  for (int channel : channels) {
    CheckChannelNumber(channel);
    // A duplicate channel just sets the same bit again; an empty list gives mask 0, which, being
    // set explicitly, replaces the derived mask and leaves no channel masked.
    mask |= uint32_t{1} << channel;
  }
  return ChannelMask(mask);
}

LogBuilder& LogBuilder::SystemLogSize(uint32_t bytes) {
  m_systemLogSize = bytes;
  return *this;
}

LogBuilder& LogBuilder::HeaderBytes(std::size_t offset, std::span<const uint8_t> bytes) {
  // The size is compared with the room left after offset, so offset + size is never formed and
  // cannot wrap; offset 510 with three bytes is refused because only two remain.
  if (offset > kLogHeaderSize || bytes.size() > kLogHeaderSize - offset) {
    throw std::invalid_argument("header patch beyond the 512 header bytes");
  }
  // Patches are only stored here; HeaderFor copies them in the order added, so a later patch over
  // the same bytes wins.
  m_headerPatches.emplace_back(offset, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return *this;
}

LogBuilder& LogBuilder::HeaderByte(std::size_t offset, uint8_t value) {
  return HeaderBytes(offset, std::span<const uint8_t>(&value, 1));
}

LogBuilder& LogBuilder::Record(uint8_t type, uint8_t channelByte, int32_t time, std::span<const uint8_t> payload) {
  Item item;
  item.record.type = type;
  item.record.channelByte = channelByte;
  item.record.time = time;
  item.record.payload.assign(payload.begin(), payload.end());
  // Only configuration records with channel byte 1..kChannelCount mark a channel for the derived
  // mask: byte 4 sets bit 3, while byte 0 (whole device) or a larger byte marks nothing.
  if (type == kTypeConfigurationChange && channelByte >= 1 && channelByte <= kChannelCount) {
    m_configuredChannels |= uint32_t{1} << (channelByte - 1);
  }
  m_items.push_back(std::move(item));
  return *this;
}

LogBuilder& LogBuilder::Add(uint8_t type, int channel, int32_t time, std::vector<uint8_t> payload) {
  // Goes through ChannelByte, so a typed helper, unlike Record, refuses a channel that has no
  // byte.
  return Record(type, ChannelByte(channel), time, payload);
}

LogBuilder& LogBuilder::Event(int channel, int32_t time, uint8_t type) { return Add(type, channel, time, {}); }

LogBuilder& LogBuilder::Configuration(int channel, int32_t time, const _DEVICE_PACKET_SENSOR_CONFIGURATION& record) {
  return Add(kTypeConfigurationChange, channel, time, BytesOf(record));
}

LogBuilder& LogBuilder::Calibration(int channel, int32_t time, const _DEVICE_PACKET_SENSOR_CALIBRATION& record) {
  return Add(kTypeCalibrationChange, channel, time, BytesOf(record));
}

LogBuilder& LogBuilder::MainRelays(int channel, int32_t time, const _CHANNEL_MAIN_RELAYS_CONFIGURATION& record) {
  return Add(kTypeMainRelaysConfigure, channel, time, BytesOf(record));
}

LogBuilder& LogBuilder::CardRelays(int channel, int32_t time, const _CHANNEL_CARD_RELAYS_CONFIGURATION& record) {
  return Add(kTypeCardRelaysConfigure, channel, time, BytesOf(record));
}

LogBuilder& LogBuilder::SystemSettings(int channel, int32_t time, const DEVICE_PACKET_CONFIGURATION_MAIN& record) {
  return Add(kTypeSystemSettingsChange, channel, time, BytesOf(record));
}

LogBuilder& LogBuilder::HardwareState(int channel, int32_t time, const EVENT_HARDWARE_STATE_DATA& record) {
  return Add(kTypeHardwareStateChange, channel, time, BytesOf(record));
}

LogBuilder& LogBuilder::EndMarker() {
  Item item;
  item.kind = Item::Kind::EndMarker;
  m_items.push_back(std::move(item));
  return *this;
}

LogBuilder& LogBuilder::RawSystemLog(std::span<const uint8_t> bytes) {
  Item item;
  item.kind = Item::Kind::Raw;
  item.raw.assign(bytes.begin(), bytes.end());
  m_items.push_back(std::move(item));
  return *this;
}

// Modifiers such as WithBadCheck act on the last item only, so an end marker or raw bytes added
// after a record make them throw.
RecordSpec& LogBuilder::LastRecord() {
  if (m_items.empty() || m_items.back().kind != Item::Kind::Record) {
    throw std::logic_error("no record to change: add a record first");
  }
  return m_items.back().record;
}

LogBuilder& LogBuilder::WithPayloadUnits(uint8_t units) {
  LastRecord().payloadUnits = units;
  return *this;
}

LogBuilder& LogBuilder::WithCheckByte(uint8_t check) {
  LastRecord().checkByte = check;
  return *this;
}

LogBuilder& LogBuilder::WithBadCheck() {
  LastRecord().badCheck = true;
  return *this;
}

LogBuilder& LogBuilder::Readings(int channel, std::vector<int32_t> readings) {
  CheckChannelNumber(channel);
  // The length is kept so WriteTo can refuse more values than N before writing anything; a shorter
  // vector is allowed.
  m_readingsLength[channel] = readings.size();
  auto values = std::make_shared<const std::vector<int32_t>>(std::move(readings));
  // The values sit behind a shared pointer, so copies of this filler share one vector; seconds
  // past its end read as kNoReading.
  m_readings[channel] = [values](uint32_t first, std::span<int32_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Summed in 64 bits so first + i cannot wrap near the top of uint32_t before being compared
      // with the size.
      const uint64_t second = uint64_t{first} + i;
      out[i] = second < values->size() ? (*values)[second] : kNoReading;
    }
  };
  return *this;
}

LogBuilder& LogBuilder::Readings(int channel, ReadingAt reading) {
  // Wraps a per-second function as a block filler; the function is called once for each second of
  // each block.
  return ReadingsBlocks(channel, [reading = std::move(reading)](uint32_t first, std::span<int32_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = reading(static_cast<uint32_t>(first + i));
  });
}

LogBuilder& LogBuilder::ReadingsBlocks(int channel, ReadingsFiller filler) {
  CheckChannelNumber(channel);
  // A filler has no length of its own, so the N check in WriteTo passes, and any length left by an
  // earlier vector for this channel is cleared.
  m_readingsLength[channel] = 0;
  m_readings[channel] = std::move(filler);
  return *this;
}

LogBuilder& LogBuilder::TruncateAt(uint64_t bytes) {
  m_truncateAt = bytes;
  return *this;
}

uint32_t LogBuilder::Mask() const {
  // An explicit mask wins outright: a channel with readings outside it writes no block, and a
  // masked channel with no filler gets a block of kNoReading.
  if (m_mask) return *m_mask;
  uint32_t mask = m_configuredChannels;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (m_readings[channel]) mask |= uint32_t{1} << channel;
  }
  return mask;
}

uint32_t LogBuilder::ReadingsCount() const {
  if (m_readingsPerChannel) return *m_readingsPerChannel;
  // A negative or zero D gives N = 0, so masked channels then get empty blocks.
  return m_header.durationSeconds > 0 ? static_cast<uint32_t>(m_header.durationSeconds) : 0;
}

std::vector<uint8_t> LogBuilder::EncodeSystemLog(std::vector<uint64_t>* offsets) const {
  std::vector<uint8_t> bytes;
  for (const Item& item : m_items) {
    // Each offset is taken before its item is appended, so it is the item's start counted from the
    // first byte after the header.
    if (offsets) offsets->push_back(bytes.size());
    switch (item.kind) {
      case Item::Kind::Record: AppendRecord(bytes, item.record); break;
      case Item::Kind::EndMarker: AppendEndMarker(bytes); break;
      case Item::Kind::Raw: bytes.insert(bytes.end(), item.raw.begin(), item.raw.end()); break;
    }
  }
  return bytes;
}

std::vector<uint8_t> LogBuilder::SystemLogBytes() const { return EncodeSystemLog(nullptr); }

SENSOR_LOG_HEADER LogBuilder::HeaderFor(std::size_t systemLogBytes) const {
  SENSOR_LOG_HEADER header = m_header;
  // A value set with SystemLogSize is written as S even when it differs from the encoded length.
  header.systemLogSize = m_systemLogSize.value_or(static_cast<uint32_t>(systemLogBytes));
  header.channelMask = Mask();
  header.readingsPerChannel = ReadingsCount();
  auto* raw = reinterpret_cast<uint8_t*>(&header);
  // Patches go on after S, mask and N are filled in, so they can overwrite those derived fields
  // too.
  for (const auto& [offset, bytes] : m_headerPatches) std::memcpy(raw + offset, bytes.data(), bytes.size());
  return header;
}

SENSOR_LOG_HEADER LogBuilder::Header() const { return HeaderFor(SystemLogBytes().size()); }

uint64_t LogBuilder::RecordOffset(std::size_t index) const {
  std::vector<uint64_t> offsets;
  EncodeSystemLog(&offsets);
  if (index >= offsets.size()) throw std::out_of_range("no record " + std::to_string(index));
  return kLogHeaderSize + offsets[index];
}

uint64_t LogBuilder::ReadingsBytes() const {
  // Four bytes per reading; N = 600 with channels 0 and 3 masked gives 4 × 600 × 2 = 4,800 bytes.
  return uint64_t{4} * ReadingsCount() * static_cast<uint64_t>(std::popcount(Mask()));
}

uint64_t LogBuilder::ReadingsOffset(int channel) const {
  CheckChannelNumber(channel);
  const uint32_t mask = Mask();
  if (!(mask >> channel & 1)) throw std::invalid_argument("channel " + std::to_string(channel) + " is not in the mask");
  // Counts the masked channels below this one; with channels 0 and 3 masked and channel 3 asked
  // for, it is 1, so the block starts at header + system log + 4N. The encoded length is used, not
  // an S override, because that is where the bytes really go.
  const auto before = static_cast<uint64_t>(std::popcount(mask & ((uint32_t{1} << channel) - 1)));
  return kLogHeaderSize + SystemLogBytes().size() + before * 4 * ReadingsCount();
}

uint64_t LogBuilder::FileSize() const { return kLogHeaderSize + SystemLogBytes().size() + ReadingsBytes(); }

void LogBuilder::WriteTo(ByteSink& target) const {
  const uint32_t count = ReadingsCount();
  for (int channel = 0; channel < kChannelCount; ++channel) {
    // Checked for every channel before any byte goes out, so a refused builder leaves the sink
    // untouched.
    if (m_readingsLength[channel] > count) {
      throw std::invalid_argument("channel " + std::to_string(channel) + " has more readings than N");
    }
  }

  // Without TruncateAt the limit is UINT64_MAX, so nothing is cut; with it, both loops below stop
  // once the sink reports full.
  LimitedSink sink(target, m_truncateAt.value_or(UINT64_MAX));
  const std::vector<uint8_t> systemLog = SystemLogBytes();
  const SENSOR_LOG_HEADER header = HeaderFor(systemLog.size());
  sink.Write(&header, sizeof header);
  sink.Write(systemLog.data(), systemLog.size());

  const uint32_t mask = Mask();
  // The buffer holds at most 2^18 readings and is reused for every block; with N = 0 it is empty
  // and the inner loop never runs.
  std::vector<int32_t> chunk(std::min<std::size_t>(count, kReadingsChunk));
  for (int channel = 0; channel < kChannelCount && !sink.Full(); ++channel) {
    if (!(mask >> channel & 1)) continue;
    for (uint32_t first = 0; first < count && !sink.Full();) {
      // The last block is whatever remains: N = 600,000 is written as 262,144 + 262,144 + 75,712
      // readings.
      const auto size = static_cast<std::size_t>(std::min<uint64_t>(count - first, chunk.size()));
      const std::span<int32_t> out(chunk.data(), size);
      if (m_readings[channel]) {
        m_readings[channel](first, out);
      } else {
        std::fill(out.begin(), out.end(), kNoReading);
      }
      sink.Write(out.data(), out.size_bytes());
      first += static_cast<uint32_t>(size);
    }
  }
}

std::vector<uint8_t> LogBuilder::Build() const {
  std::vector<uint8_t> bytes;
  // Reserves no more than will be kept after truncation.
  bytes.reserve(static_cast<std::size_t>(std::min(FileSize(), m_truncateAt.value_or(UINT64_MAX))));
  VectorSink sink(bytes);
  WriteTo(sink);
  return bytes;
}

void LogBuilder::WriteFile(const std::filesystem::path& path) const {
  FileSink sink(path);
  WriteTo(sink);
  sink.Close();
}

TempFile LogBuilder::WriteTemp() const {
  TempFile file;
  WriteFile(file.fsPath());
  return file;
}

} // namespace zev::testing
