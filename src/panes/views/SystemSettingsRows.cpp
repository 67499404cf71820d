/*
 * Turns the controller's system settings records into table rows. Small code tables give each
 * setting's text, and a 64-entry table names the time zones. FormatCells writes one record's
 * fields into columns 1..18 of its row. The history is a single device-wide vector rather than one
 * per channel. A code outside its table gives an empty cell, not an error.
 */
#include "panes/views/SystemSettingsRows.h"

#include "document/Texts.h"

#include <cstring>

namespace zev {
namespace {

// Taking the array by reference makes N the table's real length; negative codes and codes at or
// past N give the empty text, e.g. baud code 4 against the four-entry table.
template <std::size_t N>
const char16_t* Lookup(const char16_t* const (&table)[N], int code) {
  return code >= 0 && static_cast<std::size_t>(code) < N ? table[code] : u"";
}

// An entry's position is the code as stored in the record: baud code 2 reads 19200.
constexpr const char16_t* kBaudRates[] = {u"9600", u"14400", u"19200", u"38400"};
constexpr const char16_t* kParities[] = {u"None", u"Odd", u"Even"};
constexpr const char16_t* kStrobes[] = {u"Uninstalled", u"Installed"};
constexpr const char16_t* kBuzzers[] = {u"Can't Silence", u"Can Silence"};
constexpr const char16_t* kRelays[] = {u"Normally De-Energized", u"Normally Energized"};
constexpr const char16_t* kDataLogs[] = {u"Don't Overwrite", u"Overwrite"};
constexpr const char16_t* kMainRelays[] = {u"Channel", u"Common"};
constexpr const char16_t* kTimeFormats[] = {u"AM / PM", u"24 Hour"};

// Bit 2 of the record's flags word marks DHCP as on.
constexpr uint16_t kFlagDhcp = 0x0004;

// "%d.%d.%d.%d" of an address, first byte first.
void AppendAddress(CFieldWriter& out, const uint8_t (&bytes)[4]) {
  for (int i = 0; i < 4; ++i) {
    if (i > 0) out.Append(u'.');
    out.AppendInt(bytes[i]);
  }
}

} // namespace

// Indexed by zone code, from the most negative offset to the most positive; all 64 entries must be
// present, because TimeZoneName passes each one to strlen.
const char* const g_pszTimeZoneNames[kTimeZoneCount] = {
    "-10 Aleutian",    "-10 Hawaii",      "-9 Marquesas",    "-9 Alaskan",      "-9 UTC-09",
    "-8 Pacific",      "-8 UTC-08",       "-7 Mountain",     "-7 Mt Mexico",    "-7 Arizona",
    "-6 Cen Canada",   "-6 Central",      "-6 Cen Mexico",   "-6 Easter Is",    "-5 Cuba",
    "-5 Eastern",      "-5 E Mexico",     "-4 Atlantic",     "-4 Cen Brazil",   "-4 Pacific SA",
    "-4 Paraguay",     "-3 Newfoundland", "-3 Argentina",    "-3 Saint Pierre", "-2 UTC-02",
    "-1 Azores",       "-1 Cape Verde",   "+0 GMT",          "+0 Greenwich",    "+0 Morocco",
    "+0 UTC",          "+1 Cen Europe",   "+1 W Cen Africa", "+2 E Europe",     "+2 Egypt",
    "+2 FLE",          "+2 Israel",       "+2 Jordan",       "+2 Middle East",  "+2 Syria",
    "+2 West Bank",    "+3 Arab",         "+3 Iran",         "+4 Arabian",      "+4 Afghanistan",
    "+5 Ekaterinburg", "+5 India",        "+5 Nepal",        "+6 Bangladesh",   "+6 Myanmar",
    "+7 Altai",        "+8 China",        "+8 Aus Cen W",    "+9 Korea",        "+9 Aus Central",
    "+9 Cen Australia", "+10 Aus Eastern", "+10 E Australia", "+10 Lord Howe",  "+11 Bougainville",
    "+11 Norfolk",     "+12 Fiji",        "+12 Kamchatka",   "+12 NewZealand",
};

// Each name is a bounds-checked lookup that returns a pointer to a static literal, so callers may
// keep it.
const char16_t* BaudRateName(int code) { return Lookup(kBaudRates, code); }
const char16_t* ParityName(int code) { return Lookup(kParities, code); }
const char16_t* SystemStrobeName(int code) { return Lookup(kStrobes, code); }
const char16_t* BuzzerModeName(int code) { return Lookup(kBuzzers, code); }
const char16_t* RelaysModeName(int code) { return Lookup(kRelays, code); }
const char16_t* DataLogName(int code) { return Lookup(kDataLogs, code); }
const char16_t* MainRelaysModeName(int code) { return Lookup(kMainRelays, code); }
const char16_t* TimeFormatName(int code) { return Lookup(kTimeFormats, code); }

// Custom is tested before the range check, since its code is negative and would otherwise read as
// no zone.
std::u16string TimeZoneName(int8_t code) {
  if (code == TIME_ZONE_CUSTOM) return u"Custom";
  // The byte is signed: codes 64..127 and the negative ones other than Custom have no zone.
  if (code < 0 || code >= kTimeZoneCount) return {};
  // The 8-bit name is converted to UTF-16 by DecodeAnsiText, with its length taken from strlen.
  const char* name = g_pszTimeZoneNames[code];
  return DecodeAnsiText(name, std::strlen(name));
}

CSystemSettingsRows::CSystemSettingsRows(const RowSourceContext& context)
    : CHistoryRowSource(context, kSystemSettingsLayout) {
  // Unlike the relay rows, this history is device-wide, so the context's channel plays no part.
  m_records = &Log().m_arrSystemSettings;
  SetHistory(Log().m_arrSystemSettingsTimes, m_records->size());
}

void CSystemSettingsRows::FormatCells(char16_t* row, int index) const {
  const DEVICE_PACKET_CONFIGURATION_MAIN& record = (*m_records)[static_cast<std::size_t>(index)];
  Writer(row, 1).Append(SystemStrobeName(record.strobe));
  Writer(row, 2).Append(BuzzerModeName(record.buzzer));
  Writer(row, 3).Append(RelaysModeName(record.relays));
  Writer(row, 4).Append(DataLogName(record.dataLog));
  Writer(row, 5).Append(MainRelaysModeName(record.mainRelays));
  Writer(row, 6).Append(TimeFormatName(record.timeFormat));
  // TimeZoneName returns an owned string, so it is written with WriteField rather than a writer's
  // Append.
  WriteField(row, 7, TimeZoneName(record.timeZone));
  // Any flags value with bit 2 set shows On, e.g. flags 0x0005.
  Writer(row, 8).Append((record.flags & kFlagDhcp) != 0 ? u"On" : u"Off");
  // Each address needs a named writer, because AppendAddress takes a non-const reference, which a
  // temporary cannot bind to.
  CFieldWriter ip = Writer(row, 9);
  AppendAddress(ip, record.staticIp);
  CFieldWriter mask = Writer(row, 10);
  AppendAddress(mask, record.subnetMask);
  CFieldWriter gateway = Writer(row, 11);
  AppendAddress(gateway, record.staticGateway);
  // The master and slave ports share the baud and parity tables.
  Writer(row, 12).Append(BaudRateName(record.masterBaudrate));
  Writer(row, 13).Append(ParityName(record.masterParity));
  // The slave ID and both timeouts print as plain decimals with no units.
  Writer(row, 14).AppendInt(record.slaveId);
  Writer(row, 15).Append(BaudRateName(record.slaveBaudrate));
  Writer(row, 16).Append(ParityName(record.slaveParity));
  Writer(row, 17).AppendInt(record.setupTimeout);
  Writer(row, 18).AppendInt(record.calibrateTimeout);
}

} // namespace zev
