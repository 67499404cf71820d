// Mutated and truncated logs fed to the open path: every one ends in a loaded log or in one of
// the open's own messages; never a crash, a hang or a leak (the suite also runs under the
// address and undefined-behaviour sanitizers).
#include "document/ZevSensorLogsDoc.h"
#include "support/LogBuilder.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

namespace zev {
namespace {

using testing::LogBuilder;

// Every iteration starts from a copy of this valid log: three channels, one record of each typed
// kind, a later configuration change on channel 0, an end marker and readings for each channel.
std::vector<uint8_t> SeedLog() {
  LogBuilder log;
  log.Duration(400).Channels({0, 1, 6})
      .Configuration(0, 0, testing::OxygenConfiguration())
      .Configuration(1, 0, testing::CombustibleConfiguration())
      .Configuration(6, 2, testing::CarbonMonoxideConfiguration())
      .Event(0, 10, 1).Event(0, 20, 0)
      .Calibration(1, 30, testing::MakeCalibration(0))
      .MainRelays(1, 40, testing::MakeMainRelays(1, 2, 4, 8))
      .CardRelays(6, 50, testing::MakeCardRelays(1, 2, 3, 4))
      .SystemSettings(testing::kWholeDevice, 60, testing::MakeSystemSettings())
      .HardwareState(testing::kWholeDevice, 70, testing::MakeHardwareState(3, 1, 1, 0))
      .Configuration(0, 80, testing::HydrogenSulfideConfiguration())
      .Event(6, 90, 11)
      .EndMarker()
      .Readings(0, [](uint32_t s) { return int32_t(20'900 + s % 5); })
      .Readings(1, [](uint32_t s) { return int32_t(s); })
      .Readings(6, [](uint32_t s) { return int32_t(s * 3); });
  return log.Build();
}

// A message passes only if it exactly matches one of three forms: a fixed text built from this
// path, a reason followed by two CRLFs and the path, or a count of one or two digits followed by
// one of the two channel texts.
bool IsKnownMessage(const std::string& text, const std::string& path) {
  const std::string fixed[] = {
      path + " is not a valid ZEV Sensor Log file.",
      "System log corrupted in " + path + ".",
      "Sensor readings corrupted in " + path + ".",
      "There is nothing to display.\r\nAll the channels have bad data.",
  };
  for (const auto& f : fixed)
    if (text == f) return true;
  const char* reasons[] = {"Invalid ZEV signature", "ZEV file format not supported",
                           "Invalid record year",   "Invalid record month",
                           "Invalid record day",    "Invalid record hour",
                           "Invalid record minute", "Invalid record second"};
  for (const char* reason : reasons)
    if (text == std::string(reason) + " in\r\n\r\n" + path) return true;
  // "%d channels ..." with a count of 1 to 32.
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // A message with no leading digit, or with three or more, cannot be a count message.
  if (digits == 0 || digits > 2) return false;
  const std::string rest = text.substr(digits);
  return rest == " channels have invalid data.\r\nThese channels are ignored." ||
         rest == " channels do not have configurations.";
}

TEST(OpenFuzz, MutatedLogsLoadOrFailWithTheirMessage) {
  const std::vector<uint8_t> seed = SeedLog();
  // CI runs a bounded number; a deeper local run sets ZEV_FUZZ_ITERATIONS and ZEV_FUZZ_SEED.
  const char* seedText = std::getenv("ZEV_FUZZ_SEED");
  const char* iterationsText = std::getenv("ZEV_FUZZ_ITERATIONS");
  // When ZEV_FUZZ_SEED is unset, the fixed default seed makes every run repeat the same mutation
  // sequence.
  std::mt19937 random(seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261212u);
  // Text that atoi cannot parse gives 0 iterations, and the final iteration check then fails.
  const int maxIterations = iterationsText ? std::atoi(iterationsText) : 4000;
  // When an explicit count is given, the time budget becomes an hour; otherwise it is 15 s, or 40
  // s when ZEV_SANITIZER_BUILD is set.
  const auto budget = iterationsText ? std::chrono::seconds(3600)
                                     : std::chrono::seconds(std::getenv("ZEV_SANITIZER_BUILD") ? 40 : 15);
  const auto begin = std::chrono::steady_clock::now();
  testing::TempFile file;
  int loaded = 0, failed = 0, iterations = 0;

  for (; iterations < maxIterations; ++iterations) {
    // The loop ends at whichever comes first, the count or the time budget.
    if (std::chrono::steady_clock::now() - begin > budget) break;
    std::vector<uint8_t> bytes = seed;
    // One to six mutations are stacked on the same copy of the seed.
    const int mutations = 1 + random() % 6;
    for (int m = 0; m < mutations; ++m) {
      switch (random() % 6) {
        case 0:  // flip a byte anywhere
          // XOR with a value from 1 to 255, never 0, so the chosen byte always changes.
          bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
          break;
        case 1: {  // a size field of the header: S, mask, N, D
          const std::size_t offsets[] = {36, 40, 44, 56};
          const uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu,
                                     static_cast<uint32_t>(random())};
          uint32_t value = values[random() % 6];
          // The chosen value is one of the edge values or a random word, written to one of the
          // four fields in host byte order.
          std::memcpy(&bytes[offsets[random() % 4]], &value, 4);
          break;
        }
        case 2:  // truncate
          // The remainder runs from 0 to size, so the file may become empty or stay whole.
          bytes.resize(random() % (bytes.size() + 1));
          break;
        case 3: {  // a byte of the system log, where the records are
          // The index stays below 512 + min(size - 512, 600), which never exceeds size, so the
          // write stays inside the file.
          if (bytes.size() > 520) bytes[512 + random() % std::min<std::size_t>(bytes.size() - 512, 600)] = static_cast<uint8_t>(random());
          break;
        }
        case 4:  // append garbage
          bytes.insert(bytes.end(), random() % 64, static_cast<uint8_t>(random()));
          break;
        default:  // a header date byte
          // The size check keeps offsets 48 to 54 inside the file.
          if (bytes.size() > 56) bytes[48 + random() % 7] = static_cast<uint8_t>(random());
          break;
      }
      // Case 0 takes a remainder by bytes.size(), so no mutation may follow once the file is
      // empty.
      if (bytes.empty()) break;
    }
    file.Write(bytes);

    testing::RecordingMessageSink sink;
    // A fresh sink and document each iteration keep one run's messages out of the next run's
    // check.
    CZevSensorLogsDoc doc(&sink);
    const bool ok = doc.OnOpenDocument(file.path());
    for (const auto& message : sink.messages)
      ASSERT_TRUE(IsKnownMessage(message.first, file.path())) << message.first;
    if (ok) {
      ++loaded;
      EXPECT_GT(doc.Log().m_nPresentChannelCount, 0);
      // The queries hold for anything that loads.
      for (int index = 0; index < doc.Log().m_nPresentChannelCount; ++index) {
        // The results are not checked; these calls run the cursor queries on whatever loaded.
        doc.GetReading(doc.m_timeCursor, index);
        doc.FormatCursorReading(index);
      }
      doc.ZoomDisplay(10);
      doc.SetCursorTime(nullptr, doc.Log().m_timeRecordStart);
    } else {
      ++failed;
      EXPECT_FALSE(sink.messages.empty());
      EXPECT_FALSE(doc.m_bLogLoaded);
    }
  }
  // At least 201 iterations must run within the budget, and both outcomes must occur, so a run
  // that never loads or never fails counts as a failure.
  EXPECT_GT(iterations, 200);
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
}

} // namespace
} // namespace zev
