// Reading a log file's bytes: positioned reads that finish or fail, never leave a buffer half
// read without saying so.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zev {

// Reads exactly `size` bytes at `offset` of the open file `fd` into `buffer`. False when the
// file ends first or a read fails. Large reads are split across a few threads: the cost of an
// open is dominated by copying the readings into fresh memory, which parallelises well.
bool ReadFileAt(int fd, uint64_t offset, void* buffer, uint64_t size);

// Which file an open descriptor names, whatever name or link reached it: its device and inode
// numbers (st_dev, st_ino). The document records it for the log it opened, so that a writer can
// refuse to overwrite that file under any of its names.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Memory for the readings blocks, which a read fills at once: not zero-filled by us, and backed
// by huge pages where the system offers them, so that faulting in a gigabyte costs little.
class ReadingsBuffer {
public:
  ReadingsBuffer() = default;
  // Throws std::bad_alloc when the memory cannot be had.
  explicit ReadingsBuffer(uint64_t count);
  ~ReadingsBuffer();
  ReadingsBuffer(ReadingsBuffer&& other) noexcept;
  ReadingsBuffer& operator=(ReadingsBuffer&& other) noexcept;
  ReadingsBuffer(const ReadingsBuffer&) = delete;
  ReadingsBuffer& operator=(const ReadingsBuffer&) = delete;

  int32_t* get() const { return m_data; }
  void reset();

private:
  int32_t* m_data = nullptr;
  std::size_t m_bytes = 0;
};

} // namespace zev
