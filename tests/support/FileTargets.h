// Targets that a file the user names (an export, a printout to a file) must refuse or survive,
// and a watch on the open log that says whether anything touched it.
#pragma once

#include "support/TempFile.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zev::testing {

// A message with its "%s" replaced by path.
inline std::string WithPath(std::string format, const std::string& path) {
  const auto at = format.find("%s");
  if (at != std::string::npos) format.replace(at, 2, path);
  return format;
}

// The path names a file of this type (S_IFIFO, S_IFSOCK, ...), links not followed.
inline bool IsType(const std::string& path, mode_t type) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

// A case's own folder (beside the log, so a hard link can reach it), removed with whatever is
// left.
struct CaseFolder {
  std::filesystem::path path;
  explicit CaseFolder(std::filesystem::path where) : path(std::move(where)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directory(path);
  }
  ~CaseFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// What a case holds while it runs: descriptors (a FIFO's reader, a listening socket) and what
// undoes its set-up (run first, last first).
struct HeldFds {
  std::vector<int> fds;
  std::vector<std::function<void()>> atEnd;
  HeldFds() = default;
  HeldFds(const HeldFds&) = delete;
  HeldFds& operator=(const HeldFds&) = delete;
  ~HeldFds() {
    for (auto undo = atEnd.rbegin(); undo != atEnd.rend(); ++undo) (*undo)();
    for (int fd : fds) ::close(fd);
  }
};

inline std::string MakeFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  return path.string();
}

// A FIFO with a reader held open (non-blocking) in held.fds.back().
inline std::string MakeFifoWithReader(const std::filesystem::path& path, HeldFds& held) {
  const std::string fifo = MakeFifo(path);
  held.fds.push_back(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  return fifo;
}

// The reader of a FIFO sees no writer and no byte: end of file at once.
inline bool FifoReaderSeesNothing(const std::string& fifo, const HeldFds& held) {
  char byte = 0;
  return IsType(fifo, S_IFIFO) && !held.fds.empty() && held.fds.back() >= 0 &&
         ::read(held.fds.back(), &byte, 1) == 0;
}

// A listening Unix socket at path, held in held.
inline std::string MakeListeningSocket(const std::filesystem::path& path, HeldFds& held) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  held.fds.push_back(fd);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
    throw std::runtime_error("socket failed");
  return path.string();
}

// A folder nothing can be created in, also for root (whom permissions do not stop): then an
// immutable folder, where the file system can make one, until the case ends. False when it
// cannot be made here.
inline bool LockFolder(const std::filesystem::path& folder, HeldFds& held) {
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::geteuid() != 0) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  held.fds.push_back(fd);
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return false;
  int locked = flags | FS_IMMUTABLE_FL;
  if (::ioctl(fd, FS_IOC_SETFLAGS, &locked) != 0) return false;
  held.atEnd.push_back([fd, flags]() mutable { ::ioctl(fd, FS_IOC_SETFLAGS, &flags); });
  return true;
}

// Removes folder (and what is in it) as soon as a file is created in it, from a thread of its
// own: the file's writer goes on writing a file that has no name any more. Gives up after 30 s.
inline void RemoveWhenAFileAppears(const std::filesystem::path& folder, HeldFds& held) {
  const int fd = ::inotify_init1(IN_CLOEXEC);
  if (fd < 0 || ::inotify_add_watch(fd, folder.c_str(), IN_CREATE) < 0) throw std::runtime_error("inotify failed");
  auto remover = std::make_shared<std::thread>([fd, folder] {
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 30000) == 1) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
    ::close(fd);
  });
  held.atEnd.push_back([remover] { remover->join(); });
}

// The open log as it was when the watch began: its bytes and modification time, and an inotify
// watch that sees any write end opened on it (a writer that wrote nothing included).
class LogWatch {
public:
  explicit LogWatch(std::string path) : m_path(std::move(path)), m_bytes(ReadFile(m_path)) {
    ::stat(m_path.c_str(), &m_before);
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0) ::inotify_add_watch(m_fd, m_path.c_str(), IN_CLOSE_WRITE | IN_MODIFY);
  }
  ~LogWatch() {
    if (m_fd >= 0) ::close(m_fd);
  }
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  bool IsWatching() const { return m_fd >= 0; }
  // The same bytes, the same modification time, and no write end was ever opened.
  bool Untouched() const {
    struct stat after {};
    if (ReadFile(m_path) != m_bytes || ::stat(m_path.c_str(), &after) != 0) return false;
    if (after.st_mtim.tv_sec != m_before.st_mtim.tv_sec || after.st_mtim.tv_nsec != m_before.st_mtim.tv_nsec)
      return false;
    alignas(inotify_event) char events[4096];
    return ::read(m_fd, events, sizeof events) < 0 && errno == EAGAIN;
  }

private:
  std::string m_path;
  std::string m_bytes;
  struct stat m_before {};
  int m_fd = -1;
};

} // namespace zev::testing
