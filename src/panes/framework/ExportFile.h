// The file an export writes: opened on the user-interface thread so that a target that cannot or
// must not be written is reported before anything starts, then handed to the worker, which
// writes it in large blocks and closes it. Every write and the close are checked: a full disk, a
// file that cannot be closed or a file deleted while it was written is an error, never a silent
// success. Every writer of a file the user named (a CSV export, a printout to a PDF file) goes
// through this class, so all share its refusals.
#pragma once

#include "document/LogReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

class CExportFile {
public:
  // `job` names the work in the text of a file deleted while it was written ("export": "The file
  // was deleted before the export finished").
  explicit CExportFile(std::u16string_view job = u"export");
  CExportFile(const CExportFile&) = delete;
  CExportFile& operator=(const CExportFile&) = delete;
  CExportFile(CExportFile&& other) noexcept;
  CExportFile& operator=(CExportFile&& other) noexcept;
  ~CExportFile();  // closes without a check when still open

  // Opens the file (UTF-8 path) for writing, creating it when it does not exist, and empties it
  // only after these checks: a target that cannot be opened without waiting (a FIFO without a
  // reader), that is not a regular file or a character device (a FIFO, a socket), or that is a
  // file `logs` identifies (the log the document has open, the log whose rows are exported; under
  // any name or link) is refused and left exactly as it was. False then, with
  // OpenFailureMessage() and ErrorText().
  bool Open(const std::string& path, const std::vector<std::optional<FileIdentity>>& logs);
  bool IsOpen() const { return m_fd >= 0; }
  // The message box text for the last refused Open: "Failed to open %s." or the open-log
  // refusal, with `pathUtf8` as the user chose it.
  std::string OpenFailureMessage(const std::string& pathUtf8) const;
  // The message box text for a failed write or close: "Failed to write %s." and, on a line of its
  // own, the reason when there is one.
  std::string WriteFailureMessage(const std::string& pathUtf8) const;
  // Writes all bytes, retrying short writes. False, with ErrorText(), on any failure.
  bool Write(const char* data, std::size_t size);
  // Closes the file. False, with ErrorText(), when the close reports an error or the file has no
  // name any more (it or its folder was deleted while it was written: the data is lost).
  bool Close();
  // "Could not write the file (No space left on device)" and the like.
  const std::u16string& ErrorText() const { return m_strError; }

private:
  void SetError(const char* what, int error);

  int m_fd = -1;
  bool m_bRefusedOpenLog = false;
  std::u16string m_strError;
  std::u16string m_strDeletedText;
};

} // namespace zev
