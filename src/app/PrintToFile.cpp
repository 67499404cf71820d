#include "app/PrintToFile.h"

#include "app/PrintPage.h"
#include "app/PrintingWindow.h"
#include "panes/framework/ExportFile.h"
#include "panes/framework/ListJobs.h"

#include <QFile>
#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cstring>

namespace zev {

namespace {

// The PDF writer's output: its many small writes gathered into large blocks of the checked
// file. The first failed write is kept; nothing is written after it.
class CCheckedFileDevice final : public QIODevice {
public:
  explicit CCheckedFileDevice(CExportFile& file) : m_file(file) {}
  ~CCheckedFileDevice() override { CCheckedFileDevice::close(); }

  bool HasFailed() const { return m_bFailed; }
  bool isSequential() const override { return true; }
  // Writes what is left; HasFailed() tells whether all of it arrived.
  void close() override {
    if (isOpen()) Flush();
    QIODevice::close();
  }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (m_bFailed) return -1;
    const auto bytes = static_cast<std::size_t>(std::max<qint64>(size, 0));
    if (m_used + bytes > m_block.size() && !Flush()) return -1;
    if (bytes >= m_block.size()) {
      if (!m_file.Write(data, bytes)) return Fail();
    } else {
      std::memcpy(m_block.data() + m_used, data, bytes);
      m_used += bytes;
    }
    return size;
  }

private:
  bool Flush() {
    if (m_bFailed) return false;
    if (m_used > 0 && !m_file.Write(m_block.data(), m_used)) return Fail() == 0;
    m_used = 0;
    return true;
  }
  qint64 Fail() {
    m_bFailed = true;
    m_used = 0;
    return -1;
  }

  CExportFile& m_file;
  std::vector<char> m_block = std::vector<char>(kExportWriteBlock);
  std::size_t m_used = 0;
  bool m_bFailed = false;
};

} // namespace

bool PrintsToFile(const QPrinter& printer) { return !printer.outputFileName().isEmpty(); }

std::string PrintToFile(const QPrinter& printer, const std::vector<std::optional<FileIdentity>>& logs,
                        const std::function<std::unique_ptr<CPrintout>(const QPaintDevice&)>& layOut, int from,
                        int to, QWidget* parent) {
  const QString path = printer.outputFileName();
  const std::string pathUtf8 = path.toStdString();
  CExportFile file(u"print job");
  CCheckedFileDevice device(file);
  QPdfWriter writer(&device);
  writer.setPdfVersion(printer.pdfVersion());
  writer.setResolution(printer.resolution());
  writer.setPageLayout(printer.pageLayout());
  writer.setTitle(printer.docName());
  writer.setCreator(printer.creator());

  // The layout needs only the writer's measures; the file is not touched before the job starts.
  std::unique_ptr<CPrintout> printout = layOut(writer);
  if (printout == nullptr || std::max(from, 1) > std::min(to, printout->GetPageCount())) return {};
  if (!file.Open(QFile::encodeName(path).toStdString(), logs)) return file.OpenFailureMessage(pathUtf8);
  device.open(QIODevice::WriteOnly);

  PrintTarget target;
  target.device = &writer;
  target.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
  target.printerName = printer.printerName();
  target.failed = [&device] { return device.HasFailed(); };
  const PrintResult result = PrintWithProgress(*printout, target, from, to, parent);
  device.close();
  // A write that failed is reported whatever ended the job (with its own reason, not the
  // close's); so is a file that lost its name meanwhile.
  if (device.HasFailed()) {
    const std::string message = file.WriteFailureMessage(pathUtf8);
    file.Close();
    return message;
  }
  if (!file.Close() || result == PrintResult::Failed) return file.WriteFailureMessage(pathUtf8);
  if (result == PrintResult::NotStarted) return "Failed to start print job.";
  return {};
}

} // namespace zev
