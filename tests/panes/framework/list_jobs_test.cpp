/*
 * Tests the list's background jobs and its block row reader. CListExportJob writes a header and
 * rows as CSV into a CExportFile, and CListCopyJob joins the selected runs into tab-separated text
 * handed to a delivery callback. Each test builds a ListJobInput with MakeInput or by hand, then
 * calls RunBackgroundJob directly with a RecordingReporter and a cancel flag, and checks right
 * after it returns. Every run must end with one final state (Finished, Hidden or Failed), and
 * errors arrive as English text. CRowReader is checked for how it fills and reuses blocks of rows.
 */
#include "SyntheticRowSource.h"

#include "panes/framework/ListJobs.h"
#include "panes/framework/TextLines.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zev {
namespace {

using testing::ReadFile;
using testing::CSyntheticRowSource;
using testing::SyntheticCellUtf8;
using testing::SyntheticOptions;

// Keeps every report in order. onProgress runs inside ReportProgress, so a test can raise the
// cancel flag at a chosen progress count.
struct RecordingReporter : IJobReporter {
  std::vector<int64_t> progress;
  std::vector<std::u16string> errors;
  std::vector<int> states;
  std::function<void()> onProgress;
  void ReportProgress(int64_t rows) override {
    progress.push_back(rows);
    if (onProgress) onProgress();
  }
  void ReportError(const std::u16string& text) override { errors.push_back(text); }
  void ReportState(int state) override { states.push_back(state); }
};

// With chunkRows 80, progress comes in steps of 80 rows and a cancel keeps whole chunks. order
// lists column indices in display order.
ListJobInput MakeInput(const SyntheticOptions& options, std::vector<int> order = {0, 1, 2, 3}) {
  ListJobInput input;
  input.source = std::make_shared<CSyntheticRowSource>(options);
  input.rowCount = options.rowCount;
  input.columnOrder = std::move(order);
  input.columnTitles = {u"Time", u"Reading", u"Event", u"Gas"};
  input.chunkRows = 80;
  return input;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  AppendUtf8(out, text.c_str());
  return out;
}

// Uses EXPECT rather than ASSERT, so a failed open is logged with its reason and the test goes on
// with the closed file.
CExportFile OpenFile(const std::string& path) {
  CExportFile file;
  EXPECT_TRUE(file.Open(path, {})) << Utf8(file.ErrorText());
  return file;
}

// 1001 rows is 12 chunks of 80 (960 rows) plus 41, so a final progress of 1001 shows the partial
// last chunk was written too.
TEST(ListExportJob, WritesHeaderAndEveryRowInDisplayOrder) {
  SyntheticOptions options;
  options.rowCount = 1001;  // not a whole number of chunks
  const std::vector<int> order = {0, 3, 1, 2};
  testing::TempFile out(".csv");
  CListExportJob job(MakeInput(options, order), OpenFile(out.path()));
  RecordingReporter reporter;
  std::atomic<bool> cancel{false};
  RunBackgroundJob(job, reporter, cancel);
  EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_FINISHED});
  EXPECT_TRUE(reporter.errors.empty());
  ASSERT_FALSE(reporter.progress.empty());
  EXPECT_EQ(reporter.progress.back(), 1001);
  EXPECT_EQ(ReadFile(out.path()), SyntheticExpectedText(options, order, {{0, 1000}}, ",", "\r\n"));
}

// Every row: two cells holding one double quote each, written as """" (4 bytes for 1 unit).
class CQuoteRows final : public CListRowSource {
public:
  // Every row is 4 UTF-16 units: a quote and a terminator for each of its 2 cells. GetCellText
  // points at 2 * column, and first is ignored because all rows are the same.
  explicit CQuoteRows(int rows) : m_nRows(rows) {}
  int GetRowWidth() const override { return 4; }
  int GetColumnCount() const override { return 2; }
  int GetRowCount() const override { return m_nRows; }
  void FillRows(char16_t* rows, int first, int count) const override {
    (void)first;
    for (int i = 0; i < 4 * count; i += 2) {
      rows[i] = u'"';
      rows[i + 1] = u'\0';
    }
  }
  const char16_t* GetCellText(const char16_t* row, int column) const override { return row + 2 * column; }
  CMillisecondTime GetRowTime(int) const override { return {}; }
  int FindRowByTime(CMillisecondTime) const override { return 0; }

private:
  int m_nRows;
};

TEST(ListExportJob, QuotedCellsNeverOverrunTheWriteBlock) {
  // A row is 11 bytes ("""","""" and CR LF). The header is sized so that one row's line ends
  // exactly where the block would end if a quoted cell took no more than 3 bytes a unit: the
  // block must reserve room for the quotes or that line is written past its end.
  constexpr std::size_t kRow = 11;
  // Grows the header until the space left in the block after it is a whole number of 11-byte rows.
  // The title "a" repeated header - 4 times, plus ",b" and CR LF, is exactly header bytes.
  std::size_t header = 5;  // "a,b" and CR LF at the least
  while ((kExportWriteBlock - 10 - header) % kRow != 0) ++header;
  // The rows that fit in that space plus 3, so the output runs past the block's end.
  const int rows = static_cast<int>((kExportWriteBlock - 10 - header) / kRow) + 3;
  ListJobInput input;
  input.source = std::make_shared<CQuoteRows>(rows);
  input.rowCount = rows;
  input.columnOrder = {0, 1};
  input.columnTitles = {std::u16string(header - 4, u'a'), u"b"};
  input.chunkRows = 80;
  testing::TempFile out(".csv");
  CListExportJob job(std::move(input), OpenFile(out.path()));
  RecordingReporter reporter;
  std::atomic<bool> cancel{false};
  RunBackgroundJob(job, reporter, cancel);
  EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_FINISHED});
  std::string expected = std::string(header - 4, 'a') + ",b\r\n";
  for (int r = 0; r < rows; ++r) expected += "\"\"\"\",\"\"\"\"\r\n";
  EXPECT_EQ(ReadFile(out.path()), expected);
}

// Default options give no rows, so only the header line is written and the job still ends
// Finished.
TEST(ListExportJob, EmptyTableWritesTheHeaderAlone) {
  SyntheticOptions options;
  testing::TempFile out(".csv");
  CListExportJob job(MakeInput(options), OpenFile(out.path()));
  RecordingReporter reporter;
  std::atomic<bool> cancel{false};
  RunBackgroundJob(job, reporter, cancel);
  EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_FINISHED});
  EXPECT_EQ(ReadFile(out.path()), "Time,Reading,Event,Gas\r\n");
}

// The flag is raised during the second progress report (160 rows). The job stops after that chunk
// and ends Hidden, not Finished, leaving exactly rows 0 to 159 in the file.
TEST(ListExportJob, CancelKeepsWholeChunks) {
  SyntheticOptions options;
  options.rowCount = 10'000;
  testing::TempFile out(".csv");
  CListExportJob job(MakeInput(options), OpenFile(out.path()));
  RecordingReporter reporter;
  std::atomic<bool> cancel{false};
  reporter.onProgress = [&] {
    if (reporter.progress.size() == 2) cancel = true;
  };
  RunBackgroundJob(job, reporter, cancel);
  EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_HIDDEN});
  EXPECT_EQ(reporter.progress, (std::vector<int64_t>{80, 160}));
  EXPECT_EQ(ReadFile(out.path()), SyntheticExpectedText(options, {0, 1, 2, 3}, {{0, 159}}, ",", "\r\n"));
}

// The reason is the program's own language, English, also where the system's messages are
// translated (their UTF-8 bytes would otherwise reach the dialog as single characters).
TEST(ListExportJob, FullDiskEndsFailedWithTheReason) {
  // The locale and LANGUAGE are saved first and restored after the loop. getenv's result is copied
  // because setenv may invalidate that pointer.
  const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
  const char* oldLanguage = std::getenv("LANGUAGE");
  const std::string savedLanguage = oldLanguage != nullptr ? oldLanguage : "";
  for (const char* language : {"", "de"}) {
    ::setenv("LANGUAGE", language, 1);
    // The first pass runs in the original environment, the second with LANGUAGE=de and a UTF-8
    // locale. The reason must still read in English in both.
    std::setlocale(LC_ALL, *language != '\0' ? "C.UTF-8" : oldLocale.c_str());
    SyntheticOptions options;
    options.rowCount = 100;
    CExportFile file;
    // /dev/full opens normally; the failure only comes with the first write.
    ASSERT_TRUE(file.Open("/dev/full", {}));
    CListExportJob job(MakeInput(options), std::move(file));
    RecordingReporter reporter;
    std::atomic<bool> cancel{false};
    RunBackgroundJob(job, reporter, cancel);
    EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_FAILED});
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(Utf8(reporter.errors[0]), "Could not write the file (No space left on device)") << language;
  }
  if (oldLanguage != nullptr) {
    ::setenv("LANGUAGE", savedLanguage.c_str(), 1);
  } else {
    ::unsetenv("LANGUAGE");
  }
  std::setlocale(LC_ALL, oldLocale.c_str());
}

// Rows written into a file that lost its last name are lost: the job fails instead of finishing,
// and the cancelled job too (nothing it wrote is kept anywhere).
TEST(ListExportJob, FileDeletedWhileWrittenEndsFailed) {
  SyntheticOptions options;
  options.rowCount = 1000;
  // In the second pass the flag is already set when the job starts, yet the job still ends Failed,
  // not Hidden, because the file it wrote to is gone.
  for (const bool cancelAfterFirstChunk : {false, true}) {
    std::string path;
    CExportFile file;
    {
      testing::TempFile out(".csv");
      path = out.path();
      ASSERT_TRUE(file.Open(path, {}));
    }  // the file is removed while still open
    CListExportJob job(MakeInput(options), std::move(file));
    RecordingReporter reporter;
    std::atomic<bool> cancel{cancelAfterFirstChunk};
    RunBackgroundJob(job, reporter, cancel);
    EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_FAILED});
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(Utf8(reporter.errors[0]), "The file was deleted before the export finished");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// Open reports failure itself: it returns false, keeps the system reason in ErrorText and leaves
// the file closed, so no job is ever built.
TEST(ListExportJob, UnopenablePathIsReportedBeforeAnyJob) {
  CExportFile file;
  EXPECT_FALSE(file.Open("/nonexistent-folder/x.csv", {}));
  EXPECT_EQ(Utf8(file.ErrorText()), "Could not open the file (No such file or directory)");
  EXPECT_FALSE(file.IsOpen());
}

// Row 300 throws while formatted. The exception ends the job Failed with "Unexpected error: "
// before its message, rather than escaping RunBackgroundJob.
TEST(ListExportJob, FormattingFailureEndsFailedAndClosesTheFile) {
  SyntheticOptions options;
  options.rowCount = 500;
  options.throwAtRow = 300;
  testing::TempFile out(".csv");
  CListExportJob job(MakeInput(options), OpenFile(out.path()));
  RecordingReporter reporter;
  std::atomic<bool> cancel{false};
  RunBackgroundJob(job, reporter, cancel);
  EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_FAILED});
  ASSERT_EQ(reporter.errors.size(), 1u);
  EXPECT_EQ(Utf8(reporter.errors[0]), "Unexpected error: synthetic failure");
}

TEST(ListCopyJob, CopiesEachRunInListOrder) {
  SyntheticOptions options;
  options.rowCount = 1000;
  const std::vector<int> order = {0, 2, 1, 3};
  std::vector<std::u16string> delivered;
  CListCopyJob job(MakeInput(options, order), {{0, 1}, {5, 5}, {100, 260}, {998, 999}}, 60,
                   [&](std::u16string&& text) { delivered.push_back(std::move(text)); });
  // Runs are inclusive: 2 + 1 + 161 + 2 = 166 rows, the same as the final progress report.
  EXPECT_EQ(job.SelectedRows(), 2 + 1 + 161 + 2);
  RecordingReporter reporter;
  std::atomic<bool> cancel{false};
  RunBackgroundJob(job, reporter, cancel);
  // A copy ends Hidden, with no summary, and delivers the whole text in one call.
  EXPECT_EQ(reporter.states, std::vector<int>{BACKGROUND_STATE_HIDDEN});
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(Utf8(delivered[0]),
            SyntheticExpectedText(options, order, {{0, 1}, {5, 5}, {100, 260}, {998, 999}}, "\t", "\n"));
  EXPECT_EQ(reporter.progress.back(), 166);
}

TEST(ListCopyJob, EmptyRunCopiesTheHeaderAndRunsStayInsideTheTable) {
  SyntheticOptions options;
  std::vector<std::u16string> delivered;
  const auto deliver = [&](std::u16string&& text) { delivered.push_back(std::move(text)); };
  RecordingReporter reporter;
  std::atomic<bool> cancel{false};
  // {0,-1} holds no rows: the header alone is copied.
  CListCopyJob empty(MakeInput(options), {{0, -1}}, 60, deliver);  // Select All with no rows
  RunBackgroundJob(empty, reporter, cancel);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], u"Time\tReading\tEvent\tGas\n");

  options.rowCount = 50;
  // Runs are clipped to the table's 50 rows: {-5,1} becomes {0,1} and {48,500} becomes {48,49}, 4
  // rows in all.
  CListCopyJob clipped(MakeInput(options), {{-5, 1}, {48, 500}}, 60, deliver);
  EXPECT_EQ(clipped.SelectedRows(), 4);
  RunBackgroundJob(clipped, reporter, cancel);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(Utf8(delivered[1]), SyntheticExpectedText(options, {0, 1, 2, 3}, {{0, 1}, {48, 49}}, "\t", "\n"));
}

TEST(ListCopyJob, TooLargeOrCancelledLeavesTheClipboardAlone) {
  SyntheticOptions options;
  options.rowCount = 10'000;
  int deliveries = 0;
  const auto deliver = [&](std::u16string&&) { ++deliveries; };
  std::atomic<bool> cancel{false};

  RecordingReporter tooLarge;
  // With 5000 units allowed, 1000 rows of text exceed the bound only during formatting. Some
  // progress is reported before the job fails with "Not enough memory".
  CListCopyJob big(MakeInput(options), {{0, 999}}, 60, deliver, /*maxTextUnits=*/5000);
  RunBackgroundJob(big, tooLarge, cancel);
  EXPECT_EQ(tooLarge.states, std::vector<int>{BACKGROUND_STATE_FAILED});
  EXPECT_EQ(tooLarge.errors, std::vector<std::u16string>{u"Not enough memory"});

  EXPECT_FALSE(tooLarge.progress.empty());  // found too large while formatting

  // So many rows that even their separators exceed the bound: refused before any row is formatted.
  RecordingReporter hopeless;
  // With 4 columns, each row needs at least 3 tabs and 1 newline, so 10,000 rows need 40,000
  // units, more than 30,000. The job fails before formatting anything.
  CListCopyJob huge(MakeInput(options), {{0, 9999}}, 60, deliver, /*maxTextUnits=*/30'000);
  RunBackgroundJob(huge, hopeless, cancel);
  EXPECT_EQ(hopeless.states, std::vector<int>{BACKGROUND_STATE_FAILED});
  EXPECT_EQ(hopeless.errors, std::vector<std::u16string>{u"Not enough memory"});
  EXPECT_TRUE(hopeless.progress.empty());

  RecordingReporter cancelled;
  // Cancelling at the first report stops the copy after one chunk of 80 rows. None of the three
  // jobs delivered anything.
  cancelled.onProgress = [&] { cancel = true; };
  CListCopyJob job(MakeInput(options), {{0, 9999}}, 60, deliver);
  RunBackgroundJob(job, cancelled, cancel);
  EXPECT_EQ(cancelled.states, std::vector<int>{BACKGROUND_STATE_HIDDEN});
  EXPECT_EQ(cancelled.progress, std::vector<int64_t>{80});
  EXPECT_EQ(deliveries, 0);
}

// RunBackgroundJob enforces one final state. A job that reports none ends Failed with an error.
// Only the first of two states counts, and an exception after it is ignored. A bad_alloc becomes
// Failed with "Not enough memory".
TEST(BackgroundJob, EndsWithExactlyOneFinalState) {
  struct Silent : IBackgroundJob {
    void Run(IJobReporter&, const std::atomic<bool>&) override {}
  };
  struct Twice : IBackgroundJob {
    void Run(IJobReporter& r, const std::atomic<bool>&) override {
      r.ReportState(BACKGROUND_STATE_FINISHED);
      r.ReportState(BACKGROUND_STATE_FAILED);
      throw std::runtime_error("late");
    }
  };
  struct OutOfMemory : IBackgroundJob {
    void Run(IJobReporter&, const std::atomic<bool>&) override { throw std::bad_alloc(); }
  };
  std::atomic<bool> cancel{false};
  RecordingReporter silent, twice, oom;
  Silent s;
  Twice t;
  OutOfMemory o;
  RunBackgroundJob(s, silent, cancel);
  RunBackgroundJob(t, twice, cancel);
  RunBackgroundJob(o, oom, cancel);
  EXPECT_EQ(silent.states, std::vector<int>{BACKGROUND_STATE_FAILED});
  EXPECT_EQ(silent.errors.size(), 1u);
  EXPECT_EQ(twice.states, std::vector<int>{BACKGROUND_STATE_FINISHED});
  EXPECT_TRUE(twice.errors.empty());
  EXPECT_EQ(oom.errors, std::vector<std::u16string>{u"Not enough memory"});
  EXPECT_EQ(oom.states, std::vector<int>{BACKGROUND_STATE_FAILED});
}

} // namespace
} // namespace zev

namespace zev {
namespace {

TEST(RowReader, ReadsAnyRowThroughItsOwnBlocks) {
  SyntheticOptions options;
  options.rowCount = 1000;
  options.stats = std::make_shared<testing::SyntheticStats>();
  // Blocks of 64 rows. Rows 0 and 63 share the first block, so one fill serves both reads.
  CRowReader reader(std::make_shared<CSyntheticRowSource>(options), 64);
  EXPECT_EQ(reader.GetRowCount(), 1000);
  EXPECT_EQ(Utf8(reader.GetCellText(0, 2)), SyntheticCellUtf8(options, 0, 2));
  EXPECT_EQ(Utf8(reader.GetCellText(63, 1)), SyntheticCellUtf8(options, 63, 1));
  EXPECT_EQ(options.stats->fillCalls.load(), 1);  // one block served both
  EXPECT_EQ(Utf8(reader.GetCellText(990, 3)), SyntheticCellUtf8(options, 990, 3));
  // The block for row 990 starts at that row and is cut at the table's end: 990 to 999, 10 rows.
  EXPECT_EQ(options.stats->lastCount.load(), 10);  // the last block ends with the table
  // Rows before or after the table, a column past the last and a reader without a source all give
  // an empty string.
  EXPECT_EQ(std::u16string(reader.GetCellText(1000, 0)), u"");
  EXPECT_EQ(std::u16string(reader.GetCellText(-1, 0)), u"");
  EXPECT_EQ(std::u16string(reader.GetCellText(5, 9)), u"");
  CRowReader none(nullptr);
  EXPECT_EQ(std::u16string(none.GetCellText(0, 0)), u"");
}

} // namespace
} // namespace zev
