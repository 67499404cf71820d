/*
 * Fills the About window's texts from a key-value table: the one SetVersionInfoTable set, or else
 * the build's. GetVersionInfoLines copies four named values and collects Credits1, Credits2 and so
 * on. It also parses ProductVersion into four numbers that then make the version texts. Lookups go
 * through FindVersionValue, a linear scan that returns the first entry with the key.
 */
#include "app/VersionInfo.h"

#include "app/ProgramVersion.h"  // generated

#include <climits>
#include <cstdlib>

namespace zev {

std::string g_strProductName;
std::string g_strCompanyName;
std::string g_strVersionNumber;
std::string g_strVersionLine;
std::string g_strLegalNotice;
std::string g_strComments;
std::vector<std::string> g_arrCredits;
int g_nProductVersion[4] = {0, 0, 0, 0};

namespace {
// Not owned: the table must outlive the GetVersionInfoLines calls that read it.
const VersionInfoTable* g_pVersionInfoTable = nullptr;
} // namespace

const VersionInfoTable& GetProgramVersionInfo() { return BuildVersionInfo(); }

void SetVersionInfoTable(const VersionInfoTable* table) { g_pVersionInfoTable = table; }

const std::string* FindVersionValue(const VersionInfoTable& table, const std::string& key) {
  for (const auto& [name, value] : table)
    if (name == key) return &value;
  return nullptr;
}

void ParseProductVersion(const std::string& text, int (&numbers)[4]) {
  for (int& n : numbers) n = 0;
  const char* p = text.c_str();
  for (int i = 0; i < 4; ++i) {
    // As "%d": leading blanks and a sign allowed, at least one digit.
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) return;
    // strtol's long may be wider than int, so the value is clamped: where long is 64-bit,
    // "99999999999" gives INT_MAX.
    numbers[i] = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    // Stops at the first character after a number that is not a dot: "1.2" and "1.2x.3" both give
    // {1, 2, 0, 0}, and any fifth number is ignored.
    if (*end != '.') return;
    p = end + 1;
  }
}

void GetVersionInfoLines() {
  const VersionInfoTable& table = g_pVersionInfoTable != nullptr ? *g_pVersionInfoTable : GetProgramVersionInfo();
  const std::pair<const char*, std::string*> keys[] = {
      {"ProductName", &g_strProductName},
      {"CompanyName", &g_strCompanyName},
      {"LegalCopyright", &g_strLegalNotice},
      {"Comments", &g_strComments},
  };
  for (const auto& [key, text] : keys)
    if (const std::string* value = FindVersionValue(table, key)) *text = *value;

  g_arrCredits.clear();
  // The credit keys must be numbered without gaps: with only Credits1 and Credits3, just Credits1
  // is read.
  for (int n = 1;; ++n) {
    const std::string* value = FindVersionValue(table, "Credits" + std::to_string(n));
    if (value == nullptr) break;
    g_arrCredits.push_back(*value);
  }

  // Without ProductVersion, the numbers and both version texts keep their earlier values.
  if (const std::string* value = FindVersionValue(table, "ProductVersion")) {
    ParseProductVersion(*value, g_nProductVersion);
    g_strVersionNumber = std::to_string(g_nProductVersion[0]) + "." + std::to_string(g_nProductVersion[1]) + "." +
                         std::to_string(g_nProductVersion[2]) + "." + std::to_string(g_nProductVersion[3]);
    g_strVersionLine = "Version " + g_strVersionNumber;
  }
}

} // namespace zev
