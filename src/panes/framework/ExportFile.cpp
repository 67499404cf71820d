#include "panes/framework/ExportFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zev {

CExportFile::CExportFile(CExportFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_strError(std::move(other.m_strError)) {}

CExportFile& CExportFile::operator=(CExportFile&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
    m_strError = std::move(other.m_strError);
  }
  return *this;
}

CExportFile::~CExportFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool CExportFile::Open(const std::string& path) {
  if (m_fd >= 0) ::close(m_fd);
  m_strError.clear();
  m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (m_fd < 0) {
    SetError("Could not open the file", errno);
    return false;
  }
  return true;
}

bool CExportFile::Write(const char* data, std::size_t size) {
  if (m_fd < 0) {
    SetError("Could not write the file", EBADF);
    return false;
  }
  while (size > 0) {
    const ssize_t written = ::write(m_fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      SetError("Could not write the file", errno);
      return false;
    }
    if (written == 0) {
      SetError("Could not write the file", ENOSPC);
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CExportFile::Close() {
  if (m_fd < 0) return true;
  const int fd = std::exchange(m_fd, -1);
  // A close interrupted by a signal has still released the descriptor on Linux: do not retry.
  if (::close(fd) != 0 && errno != EINTR) {
    SetError("Could not close the file", errno);
    return false;
  }
  return true;
}

void CExportFile::SetError(const char* what, int error) {
  std::string text = what;
  text += " (";
  char buffer[256];
  // The GNU strerror_r: thread-safe, returns the text (not always in buffer).
  text += ::strerror_r(error, buffer, sizeof buffer);
  text += ")";
  m_strError.assign(text.begin(), text.end());
}

} // namespace zev
