#include "document/LogReader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace zev {

namespace {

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
  const unsigned threads = static_cast<unsigned>(std::min<uint64_t>(
      std::min(4u, hardware), size / kParallelFrom));
  if (threads < 2) return ReadRange(fd, offset, bytes, size);

  const uint64_t share = (size / threads + 4095) & ~uint64_t{4095};
  std::atomic<bool> ok{true};
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  for (unsigned i = 1; i < threads; ++i) {
    const uint64_t begin = std::min<uint64_t>(size, share * i);
    const uint64_t end = std::min<uint64_t>(size, begin + share);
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
  if (!ReadRange(fd, offset, bytes, std::min(share, size))) ok = false;
  for (auto& worker : workers) worker.join();
  return ok;
}

} // namespace zev
