#include "panes/framework/ExportFile.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zev {
namespace {

std::string WithPath(const char* format, const std::string& path) {
  std::string text = format;
  text.replace(text.find("%s"), 2, path);
  return text;
}

} // namespace

CExportFile::CExportFile(std::u16string_view job)
    : m_strDeletedText(u"The file was deleted before the " + std::u16string(job) + u" finished") {}

CExportFile::CExportFile(CExportFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_bRefusedOpenLog(other.m_bRefusedOpenLog),
      m_strError(std::move(other.m_strError)),
      m_strDeletedText(std::move(other.m_strDeletedText)) {}

CExportFile& CExportFile::operator=(CExportFile&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
    m_bRefusedOpenLog = other.m_bRefusedOpenLog;
    m_strError = std::move(other.m_strError);
    m_strDeletedText = std::move(other.m_strDeletedText);
  }
  return *this;
}

CExportFile::~CExportFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool CExportFile::Open(const std::string& path, const std::vector<std::optional<FileIdentity>>& logs) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_bRefusedOpenLog = false;
  m_strError.clear();
  const auto isLog = [&logs](const struct stat& info) {
    const FileIdentity file{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    return S_ISREG(info.st_mode) && std::find(logs.begin(), logs.end(), file) != logs.end();
  };
  const auto refuseLog = [this] {
    m_bRefusedOpenLog = true;
    m_strError = u"The file is the open log file";
    return false;
  };
  // What the path names is checked before it is opened for writing at all: a log is not even
  // opened for writing (its watchers would see a write end), nor is a FIFO whose reader would see
  // a writer come and go. The open descriptor is checked again below, as the path may change.
  struct stat named {};
  if (::stat(path.c_str(), &named) == 0) {
    if (isLog(named)) return refuseLog();
    if (S_ISFIFO(named.st_mode) || S_ISSOCK(named.st_mode)) {
      SetError("Could not open the file", EINVAL);
      return false;
    }
  }
  // No O_TRUNC: nothing is emptied before the checks below. Non-blocking, so that a FIFO without
  // a reader fails at once (ENXIO) instead of holding the user-interface thread until one comes.
  constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags);
  // A file this call creates cannot be the open log, even when the log was deleted meanwhile and
  // the new file happens to get its inode number.
  bool created = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
    // A dangling symbolic link (O_EXCL does not follow it), or a file made meanwhile.
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), kFlags | O_CREAT, 0666);
  }
  if (fd < 0) {
    SetError("Could not open the file", errno);
    return false;
  }
  const auto refuse = [&](int error) {
    SetError("Could not open the file", error);
    ::close(fd);
    return false;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(errno);
  // A FIFO or socket that did open would take rows nobody keeps (or block the worker); a
  // character device such as /dev/null or /dev/full stays allowed.
  if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode)) return refuse(EINVAL);
  if (!created && isLog(info)) {
    ::close(fd);
    return refuseLog();
  }
  // The writes may block again (a terminal, a slow device); only the open had to return at once.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(errno);
  if (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) return refuse(errno);
  m_fd = fd;
  return true;
}

std::string CExportFile::OpenFailureMessage(const std::string& pathUtf8) const {
  return WithPath(m_bRefusedOpenLog ? "%s is the open log file. Choose another file name." : "Failed to open %s.",
                  pathUtf8);
}

std::string CExportFile::WriteFailureMessage(const std::string& pathUtf8) const {
  std::string text = WithPath(m_strError.empty() ? "Failed to write %s." : "Failed to write %s.\n", pathUtf8);
  for (char16_t unit : m_strError) text += static_cast<char>(unit);  // ASCII texts
  return text;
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
  // Rows written to a file that lost its last name (its folder was removed meanwhile) are gone
  // with the descriptor: that is no success.
  struct stat info {};
  const bool deleted = ::fstat(fd, &info) == 0 && info.st_nlink == 0;
  // A close interrupted by a signal has still released the descriptor on Linux: do not retry.
  if (::close(fd) != 0 && errno != EINTR) {
    SetError("Could not close the file", errno);
    return false;
  }
  if (deleted) {
    m_strError = m_strDeletedText;
    return false;
  }
  return true;
}

void CExportFile::SetError(const char* what, int error) {
  std::string text = what;
  text += " (";
  // In the program's own language, whatever the system's messages are translated into: the
  // text is shown beside our English words, and it stays ASCII. strerror_l is thread-safe.
  static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  if (english != locale_t{}) {
    text += ::strerror_l(error, english);
  } else {
    text += "error " + std::to_string(error);
  }
  text += ")";
  m_strError.assign(text.begin(), text.end());
}

} // namespace zev
