#include "panes/framework/ListJobs.h"

#include "panes/framework/TextLines.h"

#include <algorithm>
#include <new>
#include <utility>

namespace zev {

CListJobBase::CListJobBase(ListJobInput input) : m_input(std::move(input)) {
  const CListRowSource* source = m_input.source.get();
  const int sourceColumns = source != nullptr ? source->GetColumnCount() : 0;
  const int titleCount = static_cast<int>(m_input.columnTitles.size());
  // Only columns that both the row source and the titles know are written.
  std::vector<int> order;
  for (int column : m_input.columnOrder) {
    if (column >= 0 && column < titleCount && (source == nullptr || column < sourceColumns))
      order.push_back(column);
  }
  m_input.columnOrder = std::move(order);
  m_nRowCount = source != nullptr ? std::clamp(m_input.rowCount, 0, source->GetRowCount()) : 0;
  m_nChunkRows = std::max(m_input.chunkRows, 1);
  m_nRowWidth = source != nullptr ? std::max(source->GetRowWidth(), 1) : 1;
  m_rows.assign(static_cast<std::size_t>(m_nChunkRows) * static_cast<std::size_t>(m_nRowWidth), u'\0');
  m_cells.resize(m_input.columnOrder.size());
}

void CListJobBase::FillChunk(int first, int count) {
  m_input.source->FillRows(m_rows.data(), first, count);
}

const std::vector<const char16_t*>& CListJobBase::Cells(int rowInChunk) {
  const char16_t* row = m_rows.data() + static_cast<std::size_t>(rowInChunk) * static_cast<std::size_t>(m_nRowWidth);
  for (std::size_t i = 0; i < m_cells.size(); ++i)
    m_cells[i] = m_input.source->GetCellText(row, m_input.columnOrder[i]);
  return m_cells;
}

std::vector<const char16_t*> CListJobBase::TitleCells() const {
  std::vector<const char16_t*> titles;
  for (int column : m_input.columnOrder)
    titles.push_back(m_input.columnTitles[static_cast<std::size_t>(column)].c_str());
  return titles;
}

CListExportJob::CListExportJob(ListJobInput input, CExportFile file)
    : CListJobBase(std::move(input)), m_file(std::move(file)) {}

namespace {

// Export lines gathered in one block of bytes and written when the block is full.
class CExportBlock {
public:
  explicit CExportBlock(CExportFile& file) : m_file(file), m_bytes(kExportWriteBlock) {}

  // Adds one line; false when a write failed.
  bool AddLine(const std::vector<const char16_t*>& cells) {
    const std::size_t need = ExportLineMaxBytes(cells);  // quoted cells included
    if (m_used + need > m_bytes.size()) {
      if (!Flush()) return false;
      if (need > m_bytes.size()) m_bytes.resize(need);
    }
    m_used = static_cast<std::size_t>(EncodeExportLine(m_bytes.data() + m_used, cells) - m_bytes.data());
    return true;
  }
  bool Flush() {
    if (m_used > 0 && !m_file.Write(m_bytes.data(), m_used)) return false;
    m_used = 0;
    return true;
  }

private:
  CExportFile& m_file;
  std::vector<char> m_bytes;
  std::size_t m_used = 0;
};

} // namespace

void CListExportJob::Run(IJobReporter& reporter, const std::atomic<bool>& cancel) {
  // By value: the text is usually the file's own error, which the close below may replace.
  const auto fail = [&](std::u16string text) {
    m_file.Close();  // the write error is the one to show
    reporter.ReportError(text);
    reporter.ReportState(BACKGROUND_STATE_FAILED);
  };
  CExportBlock block(m_file);
  if (!block.AddLine(TitleCells())) return fail(m_file.ErrorText());
  int done = 0;
  bool cancelled = false;
  while (done < m_nRowCount) {
    const int count = std::min(m_nRowCount - done, m_nChunkRows);
    FillChunk(done, count);
    for (int r = 0; r < count; ++r) {
      if (!block.AddLine(Cells(r))) return fail(m_file.ErrorText());
    }
    done += count;
    reporter.ReportProgress(done);
    if (cancel.load(std::memory_order_relaxed)) {
      cancelled = true;
      break;
    }
  }
  if (!block.Flush()) return fail(m_file.ErrorText());
  if (!m_file.Close()) return fail(m_file.ErrorText());
  reporter.ReportState(cancelled ? BACKGROUND_STATE_HIDDEN : BACKGROUND_STATE_FINISHED);
}

CListCopyJob::CListCopyJob(ListJobInput input, std::vector<SELECTION_RANGE> runs,
                           int averageRowLength, DeliverText deliver, std::size_t maxTextUnits)
    : CListJobBase(std::move(input)),
      m_nAverageRowLength(std::max(averageRowLength, 0)),
      m_deliver(std::move(deliver)),
      m_nMaxTextUnits(maxTextUnits) {
  // Rows outside the table are never formatted; runs keep their list order.
  for (SELECTION_RANGE run : runs) {
    if (run.last < run.first) {
      m_runs.push_back(run);  // an empty run (Select All on an empty table) copies nothing
      continue;
    }
    run.first = std::max(run.first, 0);
    run.last = std::min(run.last, m_nRowCount - 1);
    if (run.first > run.last) continue;
    m_runs.push_back(run);
    m_nSelectedRows += static_cast<int64_t>(run.last) - run.first + 1;
  }
}

void CListCopyJob::Run(IJobReporter& reporter, const std::atomic<bool>& cancel) {
  const auto fail = [&](const std::u16string& text) {
    reporter.ReportError(text);
    reporter.ReportState(BACKGROUND_STATE_FAILED);
  };
  std::u16string text;
  const std::vector<const char16_t*> titles = TitleCells();
  std::size_t headerUnits = 1;
  for (const char16_t* title : titles) headerUnits += std::char_traits<char16_t>::length(title) + 1;
  // Every row takes at least its separators and line end: a selection that cannot fit even then
  // is refused before any row is formatted, instead of after filling hundreds of megabytes.
  const uint64_t leastUnits = headerUnits + static_cast<uint64_t>(titles.size()) * static_cast<uint64_t>(m_nSelectedRows);
  if (leastUnits > m_nMaxTextUnits) return fail(kNotEnoughMemory);
  // The estimate only sizes the first allocation; the text grows as needed up to the bound.
  const uint64_t estimate = headerUnits + static_cast<uint64_t>(m_nAverageRowLength) * static_cast<uint64_t>(m_nSelectedRows);
  try {
    text.reserve(static_cast<std::size_t>(std::min<uint64_t>(estimate, m_nMaxTextUnits)));
  } catch (const std::bad_alloc&) {
    return fail(kNotEnoughMemory);
  } catch (const std::length_error&) {
    return fail(kNotEnoughMemory);
  }
  AppendCopyLine(text, titles);
  int64_t done = 0;
  for (const SELECTION_RANGE& run : m_runs) {
    int first = run.first;
    while (first <= run.last) {
      const int count = static_cast<int>(std::min<int64_t>(int64_t{run.last} - first + 1, m_nChunkRows));
      FillChunk(first, count);
      try {
        for (int r = 0; r < count; ++r) {
          AppendCopyLine(text, Cells(r));
          if (text.size() > m_nMaxTextUnits) return fail(kNotEnoughMemory);
        }
      } catch (const std::bad_alloc&) {
        std::u16string().swap(text);
        return fail(kNotEnoughMemory);
      }
      done += count;
      first += count;
      reporter.ReportProgress(done);
      if (cancel.load(std::memory_order_relaxed)) {
        reporter.ReportState(BACKGROUND_STATE_HIDDEN);
        return;
      }
    }
  }
  if (m_deliver) m_deliver(std::move(text));
  reporter.ReportState(BACKGROUND_STATE_HIDDEN);
}

} // namespace zev
