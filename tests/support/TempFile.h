// A uniquely named file in the temporary directory that deletes itself: tests write a log into
// it and hand the real path to the document's open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace zev::testing {

class TempFile {
public:
  // An empty file named zev-test-XXXXXX plus `suffix`.
  explicit TempFile(std::string_view suffix = ".ZEV");
  // A file holding `bytes`.
  explicit TempFile(std::span<const uint8_t> bytes, std::string_view suffix = ".ZEV");
  ~TempFile();

  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return m_path; }
  std::filesystem::path fsPath() const { return std::filesystem::path(m_path); }

  // Replaces the file's contents.
  void Write(std::span<const uint8_t> bytes) const;

private:
  void Remove() noexcept;

  std::string m_path;
};

// The whole contents of a file as bytes (empty when it cannot be read).
std::string ReadFile(const std::string& path);

} // namespace zev::testing
