/*
 * Encodes log records into a byte vector and implements the byte sinks. AppendRecord lays out the
 * head and the zero-padded payload and fills the check byte last, once the rest of the record is
 * in place; AppendEndMarker and DefaultLogHeader are built from it and from SetSignature. FileSink
 * gathers small writes in its own buffer, and Close() is the only place where flush or close
 * errors reach the caller.
 */
#include "support/LogWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zev::testing {

std::size_t AppendRecord(std::vector<uint8_t>& out, const RecordSpec& record) {
  // Rounds up to whole 8-byte units: a 13-byte payload takes 2 units and is written as 16 bytes,
  // the last 3 of them zero.
  const std::size_t units = (record.payload.size() + 7) / 8;
  if (units > 255) throw std::invalid_argument("record payload longer than 255 units");
  const std::size_t size = kRecordHeadSize + units * 8;
  const std::size_t at = out.size();
  // resize zero-fills, so the padding and byte 0 are zero when the check byte is computed below.
  out.resize(at + size, 0);
  uint8_t* bytes = out.data() + at;

  bytes[1] = record.type;
  bytes[2] = record.channelByte;
  bytes[3] = record.payloadUnits.value_or(static_cast<uint8_t>(units));
  const auto time = static_cast<uint32_t>(record.time);
  // Low byte first: time 0x01020304 is written as 04 03 02 01, and a negative time keeps its
  // two's-complement bits.
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(time >> (8 * i));
  if (!record.payload.empty()) std::memcpy(bytes + kRecordHeadSize, record.payload.data(), record.payload.size());

  // Computed over the whole record as written, padding and any overridden L byte included, while
  // byte 0 is still zero.
  uint8_t check = RecordCheckByte(bytes, size);
  if (record.badCheck) check = static_cast<uint8_t>(check + 1);
  bytes[0] = record.checkByte.value_or(check);
  return size;
}

void AppendEndMarker(std::vector<uint8_t>& out) {
  RecordSpec marker;
  marker.type = kTypeEndOfLog;
  AppendRecord(out, marker);
}

SENSOR_LOG_HEADER DefaultLogHeader() {
  SENSOR_LOG_HEADER header{};
  SetSignature(header, std::string_view(kLogSignature, kLogSignatureSize));
  header.version = 4;
  header.year = 2024;
  header.month = 1;
  header.day = 1;
  return header;
}

void SetSignature(SENSOR_LOG_HEADER& header, std::string_view text) {
  std::memset(header.signature, 0, sizeof header.signature);
  std::memcpy(header.signature, text.data(), std::min(text.size(), sizeof header.signature));
}

void VectorSink::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  m_out.insert(m_out.end(), bytes, bytes + size);
}

FileSink::FileSink(const std::filesystem::path& path, std::size_t bufferBytes)
    : m_buffer(new uint8_t[std::max<std::size_t>(bufferBytes, 4096)]),
      m_capacity(std::max<std::size_t>(bufferBytes, 4096)), m_path(path) {
  m_file = std::fopen(path.c_str(), "wb");
  if (!m_file) {
    throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
  }
  std::setvbuf(m_file, nullptr, _IONBF, 0);  // our own buffer is the only one
}

FileSink::~FileSink() {
  if (m_file) std::fclose(m_file);
}

void FileSink::Write(const void* data, std::size_t size) {
  if (!m_file) throw std::runtime_error("write to closed file " + m_path.string());
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Large pieces go straight to the file; small ones gather in the buffer.
  if (size >= m_capacity) {
    // Flushing first keeps the bytes already buffered ahead of this piece in the file.
    Flush();
    if (std::fwrite(bytes, 1, size, m_file) != size) {
      throw std::runtime_error("cannot write " + m_path.string() + ": " + std::strerror(errno));
    }
    return;
  }
  // Here size is below the capacity, so after the buffer has been emptied the piece always fits.
  if (m_used + size > m_capacity) Flush();
  std::memcpy(m_buffer.get() + m_used, bytes, size);
  m_used += size;
}

void FileSink::Flush() {
  if (m_used == 0) return;
  if (std::fwrite(m_buffer.get(), 1, m_used, m_file) != m_used) {
    throw std::runtime_error("cannot write " + m_path.string() + ": " + std::strerror(errno));
  }
  m_used = 0;
}

void FileSink::Close() {
  if (!m_file) return;
  Flush();
  // m_file is cleared before fclose, so the destructor never closes the file twice and later
  // writes throw, even when fclose fails.
  std::FILE* file = m_file;
  m_file = nullptr;
  if (std::fclose(file) != 0) {
    throw std::runtime_error("cannot close " + m_path.string() + ": " + std::strerror(errno));
  }
}

void LimitedSink::Write(const void* data, std::size_t size) {
  if (m_written >= m_limit) return;
  // Example: with limit 10 and 8 bytes already passed on, a 5-byte write passes 2 bytes, and every
  // later write is dropped whole.
  const auto take = static_cast<std::size_t>(std::min<uint64_t>(size, m_limit - m_written));
  m_target.Write(data, take);
  m_written += take;
}

} // namespace zev::testing
