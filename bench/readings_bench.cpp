// The readings pane's rows: formatting speed over a 7-day window, the cost of one chunk at the end
// of a 20-year window against one at its start, and a 7-day export to CSV end to end. Each figure
// comes with a baseline measured in the same run.
//
//   readings_bench                      (generates an 8-day sample log in the temporary folder)
//   ZEV_BENCH_LOG=big.ZEV readings_bench   (make one with: zev-make-sample-log big.ZEV --channels 32 --days 90)
#include "document/Texts.h"
#include "document/ZevSensorLogsDoc.h"
#include "panes/framework/ExportFile.h"
#include "panes/framework/ListJobs.h"
#include "panes/views/SensorTableRows.h"
#include "support/SampleLog.h"
#include "support/TempFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace zev;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

constexpr int64_t kWeek = 604'800;
constexpr int64_t kTwentyYears = 628'992'000;
constexpr int kChunk = 60;

// Best of `runs` timings of f.
template <class F>
double Best(int runs, F&& f) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto begin = Clock::now();
    f();
    best = std::min(best, Seconds(begin));
  }
  return best;
}

// Median of `runs` timings of f.
template <class F>
double Median(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto begin = Clock::now();
    f();
    times.push_back(Seconds(begin));
  }
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[static_cast<std::size_t>(runs / 2)];
}

std::shared_ptr<const CSensorTableRows> Rows(CZevSensorLogsDoc& doc, CMillisecondTime start, CMillisecondTime stop) {
  doc.SetDisplayWindow(start, stop, stop - 86'400'000);
  return std::make_shared<const CSensorTableRows>(
      RowSourceContext{std::make_shared<const DocumentState>(doc.Snapshot()), -1, kTimeFormat24Hour});
}

class NullReporter final : public IJobReporter {
public:
  void ReportProgress(int64_t) override {}
  void ReportError(const std::u16string& text) override { error = std::string(text.begin(), text.end()); }
  void ReportState(int s) override { state = s; }
  std::string error;
  int state = -1;
};

} // namespace

int main() {
  std::optional<testing::TempFile> generated;
  std::string path;
  if (const char* env = std::getenv("ZEV_BENCH_LOG"); env != nullptr && *env != '\0') {
    path = env;
  } else {
    generated.emplace(".ZEV");
    testing::SampleLogOptions options;
    options.channels = 4;
    options.days = 8;
    testing::MakeSampleLog(options).WriteFile(generated->path());
    path = generated->path();
  }
  CZevSensorLogsDoc doc;
  if (!doc.OnOpenDocument(path)) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  const SensorLog& log = doc.Log();
  const int channel = log.m_nPresentChannels[0];
  std::printf("log %s: %d s, %d channels; channel %s: %zu events, %zu configurations\n", path.c_str(),
              log.m_nRecordSeconds, log.m_nPresentChannelCount, std::string(ChannelNameOf(channel).begin(), ChannelNameOf(channel).end()).c_str(),
              log.m_arrEventTimes[static_cast<std::size_t>(channel)].size(),
              log.m_arrConfigurationTimes[static_cast<std::size_t>(channel)].size());

  // --- formatting a 7-day window (the last week of the log), chunk by chunk ------------------
  const CMillisecondTime end = log.m_timeRecordEnd;
  auto week = Rows(doc, end - (kWeek - 1) * 1000, end);
  const int rows = week->GetRowCount();
  std::vector<char16_t> buffer(static_cast<std::size_t>(kChunk) * CSensorTableRows::kRowWidth);
  const double format = Best(3, [&] {
    for (int first = 0; first < rows; first += kChunk) week->FillRows(buffer.data(), first, std::min(kChunk, rows - first));
  });
  // Baseline: the time text alone for every row (the cheapest cell every row has).
  const CMillisecondTime weekStart = week->FirstRowTime();
  const double timeOnly = Best(3, [&] {
    for (int r = 0; r < rows; ++r)
      FormatDateTimeTo(buffer.data(), 23, weekStart + int64_t{r} * 1000, kTimeFormat24Hour);
  });
  std::printf("format 7-day window: %d rows in %.3f s = %.2f M rows/s; time text alone %.3f s; ratio %.2f\n", rows,
              format, rows / format / 1e6, timeOnly, format / timeOnly);

  // --- one chunk at the end of a 20-year window against one at its start ----------------------
  // The window ends at the log's end, so its last chunk lies among the log's last records.
  auto twenty = Rows(doc, end - (kTwentyYears - 1) * 1000, end);
  const int total = twenty->GetRowCount();
  const int repeats = 2001;
  const double atStart = Median(repeats, [&] { twenty->FillRows(buffer.data(), 0, kChunk); });
  const double atEnd = Median(repeats, [&] { twenty->FillRows(buffer.data(), total - kChunk, kChunk); });
  // The same 60 seconds as the first rows of a window that starts at them: what those rows cost
  // with no position in a long window at all.
  auto same = Rows(doc, twenty->GetRowTime(total - kChunk), end);
  const double asFirstRows = Median(repeats, [&] { same->FillRows(buffer.data(), 0, kChunk); });
  std::printf("20-year window (%d rows), one %d-row chunk: start %.1f us, end %.1f us; end/start %.2f "
              "(the start lies before the log: no readings to format)\n",
              total, kChunk, atStart * 1e6, atEnd * 1e6, atEnd / atStart);
  std::printf("the end chunk's rows as rows 0..59 of their own window %.1f us; end of 20 years / own window %.2f\n",
              asFirstRows * 1e6, atEnd / asFirstRows);

  // --- exporting the 7-day window to CSV end to end -------------------------------------------
  testing::TempFile csv(".csv");
  ListJobInput input;
  input.source = week;
  input.rowCount = rows;
  input.columnOrder = {0, 1, 2, 3};
  input.columnTitles = {u"Time", u"Reading", u"Event", u"Gas"};
  input.chunkRows = kChunk;
  NullReporter reporter;
  const std::atomic<bool> cancel{false};
  const double exportSeconds = Best(3, [&] {
    CExportFile file;
    file.Open(csv.path(), {});
    CListExportJob job(input, std::move(file));
    RunBackgroundJob(job, reporter, cancel);
  });
  struct stat info {};
  ::stat(csv.path().c_str(), &info);
  const auto bytes = static_cast<std::size_t>(info.st_size);
  // Baseline: the same number of bytes written to the same file in 1 MiB blocks.
  std::vector<char> block(std::size_t{1} << 20, 'x');
  const double writeOnly = Best(3, [&] {
    CExportFile file;
    file.Open(csv.path(), {});
    for (std::size_t done = 0; done < bytes; done += block.size()) file.Write(block.data(), std::min(block.size(), bytes - done));
    file.Close();
  });
  std::printf("export 7-day window: %d rows, %.1f MB in %.3f s (%s) = %.2f M rows/s; writing the bytes alone %.3f s; "
              "ratio %.1f\n",
              rows, bytes / 1e6, exportSeconds, reporter.state == BACKGROUND_STATE_FINISHED ? "finished" : reporter.error.c_str(),
              rows / exportSeconds / 1e6, writeOnly, exportSeconds / writeOnly);
  return reporter.state == BACKGROUND_STATE_FINISHED ? 0 : 1;
}
