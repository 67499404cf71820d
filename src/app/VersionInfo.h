// The program's version information and the About window's texts read from it.
//
// The information is one small table of keys and UTF-8 values (ProductName, CompanyName,
// LegalCopyright, Comments, ProductVersion "n.n.n.n", and optional Credits1, Credits2, ...) that
// the build fills in from the project's version (ProgramVersion.h.in). Tests put a table of their
// own in its place with SetVersionInfoTable.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zev {

using VersionInfoTable = std::vector<std::pair<std::string, std::string>>;

// The table the build made.
const VersionInfoTable& GetProgramVersionInfo();
// The table GetVersionInfoLines reads from now on; null returns to the build's.
void SetVersionInfoTable(const VersionInfoTable* table);
// The value of a key in a table, or null when the key is missing.
const std::string* FindVersionValue(const VersionInfoTable& table, const std::string& key);

// The About window's texts (UTF-8), empty at program start and kept between windows: a key
// missing from the table leaves its text as an earlier reading left it.
extern std::string g_strProductName;    // ProductName: the title line
extern std::string g_strCompanyName;    // CompanyName: first info line
extern std::string g_strVersionNumber;  // the four numbers of ProductVersion, "%d.%d.%d.%d"
extern std::string g_strVersionLine;    // "Version " and g_strVersionNumber: second info line
extern std::string g_strLegalNotice;    // LegalCopyright: third info line
extern std::string g_strComments;       // Comments: fourth info line
extern std::vector<std::string> g_arrCredits;  // Credits1, Credits2, ... up to the first missing
extern int g_nProductVersion[4];

// Fills the texts above from the current table.
void GetVersionInfoLines();
// The four numbers of a "%d.%d.%d.%d" text; numbers not present stay 0, and a number beyond the
// range of int is held at its end.
void ParseProductVersion(const std::string& text, int (&numbers)[4]);

} // namespace zev
