/*
 * Reads exact byte ranges of an open file with pread, and owns the anonymous memory mapping that
 * holds readings. ReadFileAt decides whether to split a read: each part goes through ReadRange,
 * which either fills its whole range or reports failure. ReadingsBuffer is move-only and unmaps
 * its mapping on reset, on destruction or when another buffer is moved into it.
 */
#include "document/LogReader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace zev {

namespace {

// Loops until the whole range is in, in pieces of at most 1 GiB; an interrupted call is retried,
// and a zero-byte read means the file ended early.
bool ReadRange(int fd, uint64_t offset, uint8_t* buffer, uint64_t size) {
  while (size > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<uint64_t>(size, 1u << 30));
    const ssize_t got = ::pread(fd, buffer, chunk, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return false;
    buffer += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<uint64_t>(got);
  }
  return true;
}

} // namespace

bool ReadFileAt(int fd, uint64_t offset, void* buffer, uint64_t size) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  constexpr uint64_t kParallelFrom = uint64_t{64} << 20;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  // One thread per 64 MiB, capped at 4 and at the hardware count. For example, 200 MiB gives 3
  // threads, while anything under 128 MiB is read in a single pass.
  const unsigned threads = static_cast<unsigned>(std::min<uint64_t>(
      std::min(4u, hardware), size / kParallelFrom));
  if (threads < 2) return ReadRange(fd, offset, bytes, size);

  // Each share is rounded up to whole 4096-byte pages. With 200 MiB over 3 threads, a share is
  // 69906432 bytes and the last one ends at the file's size.
  const uint64_t share = (size / threads + 4095) & ~uint64_t{4095};
  std::atomic<bool> ok{true};
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  for (unsigned i = 1; i < threads; ++i) {
    const uint64_t begin = std::min<uint64_t>(size, share * i);
    const uint64_t end = std::min<uint64_t>(size, begin + share);
    // Rounding up can leave later shares empty.
    if (begin >= end) break;
    const auto readShare = [&, begin, end] {
      if (!ReadRange(fd, offset + begin, bytes + begin, end - begin)) ok = false;
    };
    // A thread that cannot be started (the system is out of them) costs speed, not the read:
    // its share is read here instead.
    try {
      workers.emplace_back(readShare);
    } catch (const std::system_error&) {
      readShare();
    }
  }
  // The calling thread reads share 0 itself, then joins every worker, because their lambdas
  // capture `ok`, `fd` and `bytes` by reference.
  if (!ReadRange(fd, offset, bytes, std::min(share, size))) ok = false;
  for (auto& worker : workers) worker.join();
  return ok;
}

ReadingsBuffer::ReadingsBuffer(uint64_t count) {
  if (count == 0) return;
  // Keeps the byte count from overflowing size_t.
  if (count > SIZE_MAX / sizeof(int32_t)) throw std::bad_alloc();
  const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(int32_t);
  void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(data, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the buffer works the same
#endif
  m_data = static_cast<int32_t*>(data);
  m_bytes = bytes;
}

ReadingsBuffer::~ReadingsBuffer() { reset(); }

ReadingsBuffer::ReadingsBuffer(ReadingsBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0)) {}

ReadingsBuffer& ReadingsBuffer::operator=(ReadingsBuffer&& other) noexcept {
  if (this != &other) {
    reset();
    m_data = std::exchange(other.m_data, nullptr);
    m_bytes = std::exchange(other.m_bytes, 0);
  }
  return *this;
}

void ReadingsBuffer::reset() {
  // munmap is given the same length that was mapped.
  if (m_data != nullptr) ::munmap(m_data, m_bytes);
  m_data = nullptr;
  m_bytes = 0;
}

} // namespace zev
