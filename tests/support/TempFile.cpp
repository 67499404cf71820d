/*
 * Creates a uniquely named file in the system temporary directory with mkstemps, closes the
 * descriptor at once and keeps only the path, which the destructor deletes. Moves hand the path
 * over and clear the source, so exactly one object removes the file. Write reopens the file by
 * path and replaces its contents; ReadFile reads any file back whole.
 */
#include "support/TempFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace zev::testing {

TempFile::TempFile(std::string_view suffix) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zev-test-XXXXXX").string();
  pattern.append(suffix);
  // mkstemps rewrites the X's in place, so it needs a mutable, null-terminated copy of the
  // pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // The suffix length tells mkstemps how many trailing characters follow the six X's it replaces.
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw std::runtime_error("cannot create a temporary file: " + std::string(std::strerror(errno)));
  ::close(fd);
  m_path.assign(name.data());
}

TempFile::TempFile(std::span<const uint8_t> bytes, std::string_view suffix) : TempFile(suffix) {
  Write(bytes);
}

TempFile::~TempFile() { Remove(); }

TempFile::TempFile(TempFile&& other) noexcept : m_path(std::move(other.m_path)) { other.m_path.clear(); }

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Remove();
    m_path = std::move(other.m_path);
    other.m_path.clear();
  }
  return *this;
}

void TempFile::Write(std::span<const uint8_t> bytes) const {
  std::FILE* file = std::fopen(m_path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + m_path + ": " + std::strerror(errno));
  // An empty span skips fwrite and counts as written, leaving an empty file.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close result is checked because buffered bytes can still fail to reach the disk there.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + m_path);
}

void TempFile::Remove() noexcept {
  if (m_path.empty()) return;
  std::error_code ignored;
  // Errors are ignored so the noexcept destructor and move assignment never throw.
  std::filesystem::remove(m_path, ignored);
  m_path.clear();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // If the open fails, the iterator is at its end at once and the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace zev::testing
