// Deterministic sample logs: the same options give the same bytes on every run and machine
// (own integer PRNG and noise, no floating point, no library distributions).
//
// A sample holds channels of different sensors (oxygen, combustible, carbon monoxide, hydrogen
// sulfide) with per-second readings that drift and jitter, gas excursions whose alarm events
// (states 1..7 and back to 0) follow the readings exactly, faults with missing readings,
// calibrations, a configuration change per channel, relay configurations, system settings and
// hardware states, power cycles with warm-up, and device-wide records (channel byte 0). Every
// record's time rises strictly per channel, so the whole system log is accepted.
#pragma once

#include "support/LogBuilder.h"

#include <cstdint>
#include <vector>

namespace zev::testing {

inline constexpr uint64_t kDefaultSampleSeed = 20240318;

struct SampleLogOptions {
  int channels = 6;                 // 1..32
  int days = 21;                    // >= 1
  uint64_t seed = kDefaultSampleSeed;
  int32_t durationSeconds = 0;      // when > 0, the log's length instead of `days` (short test logs)
};

// The channel numbers a sample of `count` channels uses, ascending (not simply 0..count-1, so
// the mask has gaps).
std::vector<int> SampleChannels(int count);

// A builder holding the sample; its readings are generated block by block while it is written,
// so WriteFile streams even a 1 GB log without holding it. Throws std::invalid_argument for
// options out of range.
LogBuilder MakeSampleLog(const SampleLogOptions& options);

} // namespace zev::testing
