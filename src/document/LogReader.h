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

} // namespace zev
