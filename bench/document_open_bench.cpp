// Opening a large log against reading the same bytes with plain sequential reads, in the same
// run; peak memory of the open against the file size; system-log parsing speed.
//
//   document_open_bench LOG.ZEV        (make one with: zev-make-sample-log big.ZEV --channels 32 --days 90)
//   document_open_bench --parse-only
#include "document/ZevSensorLogsDoc.h"
#include "support/LogBuilder.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The baseline: every byte of the file through read() into one reused 1 MiB buffer.
double PlainRead(const char* path) {
  const auto begin = Clock::now();
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return -1;
  std::vector<char> buffer(1 << 20);
  uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got <= 0) break;
    total += static_cast<uint64_t>(got);
  }
  ::close(fd);
  const double elapsed = Seconds(begin);
  if (total == 0) return -1;
  return elapsed;
}

struct OpenResult {
  double seconds = -1;
  long peakKiB = 0;
};

// The open runs in a child process so its peak resident memory is its own.
OpenResult TimedOpen(const char* path) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const auto begin = Clock::now();
    zev::CZevSensorLogsDoc doc;
    const bool ok = doc.OnOpenDocument(path);
    double elapsed = ok ? Seconds(begin) : -1;
    if (::write(pipeFds[1], &elapsed, sizeof elapsed) != sizeof elapsed) _exit(2);
    _exit(0);
  }
  ::close(pipeFds[1]);
  OpenResult result;
  if (::read(pipeFds[0], &result.seconds, sizeof result.seconds) != sizeof result.seconds)
    result.seconds = -1;
  ::close(pipeFds[0]);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  result.peakKiB = usage.ru_maxrss;
  return result;
}

void BenchOpen(const char* path) {
  struct stat info {};
  if (::stat(path, &info) != 0) {
    std::fprintf(stderr, "cannot stat %s\n", path);
    return;
  }
  const double fileMiB = static_cast<double>(info.st_size) / (1 << 20);
  PlainRead(path);  // both measurements start from a warm page cache
  double bestRead = 1e9, bestOpen = 1e9;
  long peak = 0;
  for (int round = 0; round < 3; ++round) {
    const double read = PlainRead(path);
    const OpenResult open = TimedOpen(path);
    if (read < 0 || open.seconds < 0) {
      std::fprintf(stderr, "open or read failed\n");
      return;
    }
    bestRead = std::min(bestRead, read);
    bestOpen = std::min(bestOpen, open.seconds);
    peak = std::max(peak, open.peakKiB);
  }
  const double peakMiB = static_cast<double>(peak) / 1024.0;
  std::printf("file                 %.1f MiB\n", fileMiB);
  std::printf("plain sequential read %.3f s\n", bestRead);
  std::printf("open                 %.3f s\n", bestOpen);
  std::printf("open / read ratio    %.2f   (target <= 1.3)\n", bestOpen / bestRead);
  std::printf("open peak memory     %.1f MiB = file x %.3f   (target <= 1.05)\n", peakMiB,
              peakMiB / fileMiB);
}

void BenchParse() {
  constexpr int kRecords = 1'000'000;
  zev::testing::LogBuilder builder;
  builder.Duration(kRecords * 2).Channels({0, 1, 2, 3});
  for (int c = 0; c < 4; ++c) builder.Configuration(c, -1, zev::testing::OxygenConfiguration());
  for (int i = 0; i < kRecords - 4; ++i) {
    const int channel = i % 4;
    if (i % 50 == 0)
      builder.Calibration(channel, i, zev::testing::MakeCalibration(0));
    else
      builder.Event(channel, i, static_cast<uint8_t>(i % 8));
  }
  const std::vector<uint8_t> systemLog = builder.SystemLogBytes();
  zev::SENSOR_LOG_HEADER header = builder.Header();

  // Baseline in the same run: one pass summing the same bytes.
  auto begin = Clock::now();
  uint64_t sum = 0;
  for (uint8_t b : systemLog) sum += b;
  const double touch = Seconds(begin);

  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    zev::SensorLog log;
    log.m_header = header;
    log.m_nRecordSeconds = header.durationSeconds;
    for (int c = 0; c < 4; ++c) log.m_bChannelPresent[c] = 1;
    begin = Clock::now();
    zev::CZevSensorLogsDoc::ParseSystemLog(systemLog.data(), systemLog.size(), log);
    best = std::min(best, Seconds(begin));
  }
  std::printf("parse %d records    %.3f s = %.1f million records/s (%.1f MiB; summing the bytes %.4f s, checksum %llu)\n",
              kRecords, best, kRecords / best / 1e6, systemLog.size() / double(1 << 20), touch,
              static_cast<unsigned long long>(sum % 1000));
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--parse-only") != 0) BenchOpen(argv[1]);
  BenchParse();
  return 0;
}
