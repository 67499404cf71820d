// The file an export writes: opened (and emptied) on the user-interface thread so that a path that
// cannot be opened is reported before anything starts, then handed to the worker, which writes
// it in large blocks and closes it. Every write and the close are checked: a full disk or a file
// that cannot be closed is an error, never a silent success.
#pragma once

#include <string>

namespace zev {

class CExportFile {
public:
  CExportFile() = default;
  CExportFile(const CExportFile&) = delete;
  CExportFile& operator=(const CExportFile&) = delete;
  CExportFile(CExportFile&& other) noexcept;
  CExportFile& operator=(CExportFile&& other) noexcept;
  ~CExportFile();  // closes without a check when still open

  // Creates or empties the file (UTF-8 path). False, with ErrorText(), when it cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return m_fd >= 0; }
  // Writes all bytes, retrying short writes. False, with ErrorText(), on any failure.
  bool Write(const char* data, std::size_t size);
  // Closes the file. False, with ErrorText(), when the close reports an error (data not stored).
  bool Close();
  // "Could not write the file (No space left on device)" and the like.
  const std::u16string& ErrorText() const { return m_strError; }

private:
  void SetError(const char* what, int error);

  int m_fd = -1;
  std::u16string m_strError;
};

} // namespace zev
