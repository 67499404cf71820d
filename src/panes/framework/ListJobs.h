// The export and copy of a list pane, as jobs for a worker thread. Each job is built on the
// user-interface thread with everything it reads: the pane's row source (holding its copy of the
// document state), the row count, the column order and titles as the header showed them, the
// selection runs, and its own row buffer. It formats a chunk of rows at a time through the row
// source and tests the cancel flag after each chunk.
#pragma once

#include "panes/framework/BackgroundJob.h"
#include "panes/framework/ExportFile.h"
#include "panes/framework/ListRowSource.h"
#include "panes/framework/SelectionRuns.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zev {

struct ListJobInput {
  std::shared_ptr<const CListRowSource> source;
  int rowCount = 0;                          // rows of the table as the pane showed them
  std::vector<int> columnOrder;              // column (logical index) at each display place
  std::vector<std::u16string> columnTitles;  // by column
  int chunkRows = 80;                        // rows formatted per step
};

// Largest clipboard text a copy builds, in UTF-16 units (512 MiB). A larger selection fails with
// "Not enough memory" instead of exhausting the machine.
inline constexpr std::size_t kMaxCopyTextUnits = std::size_t{256} << 20;
// Bytes gathered before each write of an export.
inline constexpr std::size_t kExportWriteBlock = std::size_t{1} << 20;

class CListJobBase : public IBackgroundJob {
protected:
  explicit CListJobBase(ListJobInput input);
  // Formats rows first .. first + count - 1 (count <= chunk rows) into the job's own buffer.
  void FillChunk(int first, int count);
  // The cells of the buffered row in display order, pointers into the buffer.
  const std::vector<const char16_t*>& Cells(int rowInChunk);
  std::vector<const char16_t*> TitleCells() const;

  ListJobInput m_input;
  int m_nRowCount = 0;
  int m_nChunkRows = 1;
  int m_nRowWidth = 1;
  std::vector<char16_t> m_rows;  // the job's own scratch rows
  std::vector<const char16_t*> m_cells;
};

// Writes the header line and every row to a file opened by the caller: UTF-8, "," and CR LF.
// Ends FINISHED, HIDDEN when cancelled (the file keeps the whole chunks written so far), or
// FAILED with the error text when a write or the close fails.
class CListExportJob final : public CListJobBase {
public:
  CListExportJob(ListJobInput input, CExportFile file);
  void Run(IJobReporter& reporter, const std::atomic<bool>& cancel) override;

private:
  CExportFile m_file;
};

// Builds the header line and the rows of each selection run, runs in list order, as UTF-16 text
// (TAB and "\n"). On success hands the text to deliver (on the worker thread; the caller posts
// it to the clipboard) and ends HIDDEN; a cancel ends HIDDEN without delivering.
class CListCopyJob final : public CListJobBase {
public:
  using DeliverText = std::function<void(std::u16string&& text)>;
  CListCopyJob(ListJobInput input, std::vector<SELECTION_RANGE> runs, int averageRowLength,
               DeliverText deliver, std::size_t maxTextUnits = kMaxCopyTextUnits);
  void Run(IJobReporter& reporter, const std::atomic<bool>& cancel) override;
  // Rows the runs cover inside the table: the dialog's total.
  int64_t SelectedRows() const { return m_nSelectedRows; }

private:
  std::vector<SELECTION_RANGE> m_runs;
  int64_t m_nSelectedRows = 0;
  int m_nAverageRowLength;
  DeliverText m_deliver;
  std::size_t m_nMaxTextUnits;
};

} // namespace zev
