// Low-level writer of sensor log bytes: record encoding with check bytes, and byte sinks that
// collect a log in memory or stream it to a file in large buffered writes. LogBuilder and the
// sample-log generator both write through these, so every log the tests, the benchmarks and the
// README use is made by the same code.
#pragma once

#include "document/LogFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zev::testing {

// One system-log record as it will be written. The payload is padded with zero bytes to a whole
// number of 8-byte units.
struct RecordSpec {
  uint8_t type = 0;
  uint8_t channelByte = 0;  // channel + 1; 0 = the whole device
  int32_t time = 0;
  std::vector<uint8_t> payload;
  // The L byte; by default the payload's length in 8-byte units. Overriding it changes only
  // that byte, never the payload written.
  std::optional<uint8_t> payloadUnits;
  // The check byte; by default the correct one, computed over the record as written.
  std::optional<uint8_t> checkByte;
  bool badCheck = false;  // write the correct check byte plus one
};

// Appends the record's bytes (head and padded payload) to `out`; returns the bytes appended.
// Throws std::invalid_argument when the payload is longer than 255 units.
std::size_t AppendRecord(std::vector<uint8_t>& out, const RecordSpec& record);

// The 8-byte end-of-log marker: type 0xFF, the other bytes zero except a correct check byte.
void AppendEndMarker(std::vector<uint8_t>& out);

// A header with the signature, format version 4, start 2024-01-01 00:00:00 and every other
// field zero.
SENSOR_LOG_HEADER DefaultLogHeader();

// Copies up to 32 bytes of `text` into the signature, zero-filling the rest.
void SetSignature(SENSOR_LOG_HEADER& header, std::string_view text);

// Where log bytes go.
class ByteSink {
public:
  virtual ~ByteSink() = default;
  virtual void Write(const void* data, std::size_t size) = 0;
};

class VectorSink final : public ByteSink {
public:
  explicit VectorSink(std::vector<uint8_t>& out) : m_out(out) {}
  void Write(const void* data, std::size_t size) override;

private:
  std::vector<uint8_t>& m_out;
};

// Streams to a file through a large buffer; throws std::runtime_error on any failure.
// Close() flushes and reports errors; the destructor closes silently.
class FileSink final : public ByteSink {
public:
  explicit FileSink(const std::filesystem::path& path, std::size_t bufferBytes = 8u << 20);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void Write(const void* data, std::size_t size) override;
  void Close();

private:
  void Flush();

  std::FILE* m_file = nullptr;
  std::unique_ptr<uint8_t[]> m_buffer;  // left uninitialised: only the used part is touched
  std::size_t m_capacity = 0;
  std::size_t m_used = 0;
  std::filesystem::path m_path;
};

// Passes on at most `limit` bytes and drops the rest; lets a log be cut at any byte.
class LimitedSink final : public ByteSink {
public:
  LimitedSink(ByteSink& target, uint64_t limit) : m_target(target), m_limit(limit) {}
  void Write(const void* data, std::size_t size) override;
  bool Full() const { return m_written >= m_limit; }

private:
  ByteSink& m_target;
  uint64_t m_limit;
  uint64_t m_written = 0;
};

} // namespace zev::testing
