// Positioned reads of a log file, including the large reads that are split across threads.
#include "document/LogReader.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zev {
namespace {

// Large enough for the read to be shared out, and not a multiple of any share or page.
constexpr uint64_t kWords = (uint64_t{130} << 20) / 4 + 1'234;

TEST(ReadFileAt, LargeReadsArriveWholeAndInPlace) {
  std::vector<uint8_t> bytes(kWords * 4 + 3);
  for (uint64_t i = 0; i < kWords; ++i) {
    const auto value = static_cast<uint32_t>(i * 2'654'435'761u);
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(value >> (8 * b));
  }
  const testing::TempFile file(bytes);
  const int fd = ::open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);

  // From an odd offset, so that no share starts on a page of the file.
  const uint64_t offset = 3;
  const uint64_t size = bytes.size() - offset;
  std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
  ASSERT_TRUE(ReadFileAt(fd, offset, out.get(), size));
  uint64_t firstWrong = size;
  for (uint64_t i = 0; i < size && firstWrong == size; ++i)
    if (out[i] != bytes[offset + i]) firstWrong = i;
  EXPECT_EQ(firstWrong, size);

  // One byte more than the file holds: the read fails, whichever share meets the end.
  EXPECT_FALSE(ReadFileAt(fd, offset + 1, out.get(), size));
  EXPECT_FALSE(ReadFileAt(fd, bytes.size(), out.get(), 1));
  ::close(fd);
}

} // namespace
} // namespace zev
