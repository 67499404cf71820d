// zev-make-sample-log: writes a deterministic sensor log for trying the viewer and for the
// benchmarks. The same arguments give the same bytes on every run and every machine.
//
//   zev-make-sample-log OUTPUT [--channels K] [--days D] [--seed S]
//
// The default, 6 channels over 21 days, is about 45 MB; --channels 32 --days 90 is about 1 GB.
#include "support/SampleLog.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

namespace {

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: zev-make-sample-log OUTPUT [--channels K] [--days D] [--seed S]\n"
               "  --channels K  number of channels, 1..32 (default 6)\n"
               "  --days D      length of the log in days (default 21)\n"
               "  --seed S      seed of the generator (default %llu)\n",
               static_cast<unsigned long long>(zev::testing::kDefaultSampleSeed));
}

// Succeeds only when from_chars consumed all of the text without error, so "12x", an empty string,
// a leading '+' and values out of T's range are all rejected.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// Exits with 0 after help or success, 2 for a usage error and 1 when generation or writing throws.
int main(int argc, char** argv) {
  zev::testing::SampleLogOptions options;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      PrintUsage(stdout);
      return 0;
    }
    // hasValue is checked before ++i, so "--days" as the last argument fails and the message names
    // the option. "--days x" advances i, and the message names "x".
    const bool hasValue = i + 1 < argc;
    bool ok = true;
    if (arg == "--channels") {
      ok = hasValue && ParseNumber(argv[++i], options.channels);
    } else if (arg == "--days") {
      ok = hasValue && ParseNumber(argv[++i], options.days);
    } else if (arg == "--seed") {
      ok = hasValue && ParseNumber(argv[++i], options.seed);
    } else if (!arg.empty() && arg[0] != '-' && output.empty()) {
      output = arg;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "zev-make-sample-log: bad argument '%s'\n", argv[i]);
      PrintUsage(stderr);
      return 2;
    }
  }
  // An output path is required even when every option parsed.
  if (output.empty()) {
    PrintUsage(stderr);
    return 2;
  }

  try {
    const auto begin = std::chrono::steady_clock::now();
    // Range checks for channels and days happen inside MakeSampleLog, and its
    // std::invalid_argument is caught below.
    const zev::testing::LogBuilder log = zev::testing::MakeSampleLog(options);
    log.WriteFile(output);
    // The time covers both generation and writing, because the readings are generated while the
    // file is written.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Days is printed as given in the options, not as measured from the log.
    std::printf("%s: %d channels, %d days, %zu records, %llu bytes (%.1f s)\n", output.c_str(), options.channels,
                options.days, log.RecordCount(), static_cast<unsigned long long>(log.FileSize()), seconds);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zev-make-sample-log: %s\n", error.what());
    return 1;
  }
  return 0;
}
