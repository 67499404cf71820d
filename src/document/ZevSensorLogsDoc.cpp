/*
 * Loads a sensor log file and keeps the state the views share over it. OnOpenDocument opens the
 * path; ReadLog reads and checks the header through ValidateHeader, checks the claimed sizes
 * against the file, reads the system log and the per-channel readings, and ParseSystemLog turns
 * the system log's records into per-channel histories sorted by time and ended by closing entries.
 * The parsed SensorLog is held through the shared_ptr m_log, which starts as a shared empty log so
 * queries have a log to read before any file loads. Window, zoom rung, cursor and the per-channel
 * state at the cursor are derived in UpdateDisplaySpanFrom and UpdateCursorState, and every change
 * reaches the views through UpdateAllViews.
 */
#include "document/ZevSensorLogsDoc.h"

#include "document/LogReader.h"
#include "document/SensorConfiguration.h"
#include "document/Texts.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zev {

// One window length in seconds per zoom rung, in rising order; UpdateDisplaySpanFrom takes the
// first rung at least as long as the window, so the order must stay ascending.
const int g_nDisplayDurations[kZoomRungCount] = {
    10,        30,        60,        120,        300,        600,         1'800,       3'600,
    7'200,     18'000,    36'000,    86'400,     172'800,    604'800,     1'209'600,   3'024'000,
    6'048'000, 15'724'800, 31'449'600, 62'899'200, 157'248'000, 314'496'000, 628'992'000};

// Same order as g_nDisplayDurations, one name per rung.
const char16_t* const g_pszDisplayDurationNames[kZoomRungCount] = {
    u"10 seconds", u"30 seconds", u"1 minute", u"2 minutes", u"5 minutes", u"10 minutes",
    u"30 minutes", u"1 hour",     u"2 hours",  u"5 hours",   u"10 hours",  u"1 day",
    u"2 days",     u"1 week",     u"2 weeks",  u"5 weeks",   u"10 weeks",  u"26 weeks",
    u"1 year",     u"2 years",    u"5 years",  u"10 years",  u"20 years"};

namespace {

// A second for history lookups. The closing entries stand at INT_MAX, so a lookup never asks
// past INT_MAX - 1: a second beyond the log reads the "Not Recorded" state, never the end marker.
int64_t LookupSecond(int64_t second) {
  // Example: a second of 5'000'000'000 becomes INT32_MAX - 1, which FindTimeIndex places before
  // the closing entry.
  return std::clamp<int64_t>(second, INT32_MIN, int64_t{INT32_MAX} - 1);
}

std::shared_ptr<const SensorLog> EmptyLog() {
  // One function-local empty log is shared by every caller, so a reset swaps a pointer instead of
  // building a new log.
  static const std::shared_ptr<const SensorLog> empty = std::make_shared<const SensorLog>();
  return empty;
}

std::string Replace(const char* format, const std::string& value) {
  std::string text = format;
  const auto at = text.find("%s");
  // Only the first "%s" is replaced, and the search is not repeated, so a path that itself
  // contains "%s" is inserted as it stands.
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

std::string WithNumber(const char* format, int value) {
  char buffer[160];
  // The formatted text is cut to 159 characters by snprintf.
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

template <class Record>
void CloseHistory(std::vector<int32_t>& times, std::vector<Record>& records) {
  // A history with no records keeps no times at all, so its times stay empty and lookups see fewer
  // than two entries.
  if (records.empty()) {
    times.clear();
    return;
  }
  // The closing time carries a copy of the last record, so a lookup that lands on the last real
  // entry still finds its end time at i + 1.
  times.push_back(kTimeClosed);
  records.push_back(records.back());
  times.shrink_to_fit();
  records.shrink_to_fit();
}

template <class Record>
void AppendPayload(std::vector<int32_t>& times, std::vector<Record>& records, int32_t time,
                   const uint8_t* payload) {
  Record record;
  // Copying into a local Record reads the payload bytes whatever their alignment in the file
  // buffer.
  std::memcpy(&record, payload, sizeof record);
  times.push_back(time);
  records.push_back(record);
}

} // namespace

// Binary search for the last index whose time is at most t; index 0 is never tested, so a t before
// every time also gives 0. Example: times {0, 10, 20, 30} and t = 15: mid 2 (20 > 15) sets hi 2,
// mid 1 (10 <= 15) sets lo 1, and 1 is returned.
int FindTimeIndex(const std::vector<int32_t>& times, int64_t t) {
  const std::size_t n = times.size();
  // With fewer than two entries 0 is returned; callers compare it with the array size or check the
  // size first.
  if (n < 2) return 0;
  std::size_t lo = 0;
  std::size_t hi = n;
  while (hi > lo + 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (times[mid] > t)
      hi = mid;
    else
      lo = mid;
  }
  return static_cast<int>(lo);
}

// Every channel history starts with one kTimeNone entry in the Not Recorded state, so a lookup
// before the first record reads Not Recorded; the present list starts with no channel.
SensorLog::SensorLog() {
  m_nPresentChannels.fill(-1);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    m_arrEventTimes[channel].push_back(kTimeNone);
    m_arrEvents[channel].push_back(kEventNotRecorded);
  }
}

// ---------------------------------------------------------------------------------------------
// Queries on a document state

DocumentState::DocumentState() : m_log(EmptyLog()) {
  // Same reset of the cursor and configuration fields as ClearLogData, in force before any
  // document loads.
  m_nCursorEvent.fill(kEventNotRecorded);
  m_nCursorReading.fill(kNoReading);
  m_nConfigurationFrom.fill(kTimeClosed);
  m_nConfigurationTo.fill(kTimeNone);
}

int DocumentState::ResolveChannel(int index) const {
  // -1 stands for the current channel; the index is a position in the present list, and callers
  // treat a negative result as no channel.
  if (index == -1) index = m_nCurrentChannel;
  return m_log->PresentChannel(index);
}

int DocumentState::FindEventIndex(int channel, int64_t second) const {
  if (channel < 0 || channel >= kChannelCount) return 0;
  // Clamping the second first keeps a lookup beyond the log on the Not Recorded entry, not on the
  // history-end marker.
  return FindTimeIndex(m_log->m_arrEventTimes[channel], LookupSecond(second));
}

int32_t DocumentState::GetReading(CMillisecondTime time, int index) const {
  const int channel = ResolveChannel(index);
  if (channel < 0) return kNoReading;
  const SensorLog& log = *m_log;
  // Seconds from the record start index the readings directly, one reading per second.
  const int64_t second = WholeSecondsFrom(log.m_timeRecordStart, time);
  const auto& events = log.m_arrEvents[channel];
  const int event = FindEventIndex(channel, second);
  // A reading is shown only in the states that g_bTimeEventShowsReading allows.
  if (event >= static_cast<int>(events.size()) || !TimeEventShowsReading(events[event]))
    return kNoReading;
  // The span tested is that of the configuration in force at the cursor, set by UpdateCursorState,
  // not the one in force at this second.
  if (second < m_nConfigurationFrom[channel] || second >= m_nConfigurationTo[channel])
    return kNoReading;
  // The second is checked against both the header duration and the readings count, so the shorter
  // of the two limits the lookup.
  if (second < 0 || second >= log.m_nRecordSeconds || second >= int64_t{log.m_nReadingsPerChannel})
    return kNoReading;
  const int32_t* readings = log.m_pReadings[channel];
  // Null when the channel has no readings block.
  return readings ? readings[second] : kNoReading;
}

std::u16string DocumentState::GetChannelName(int index) const {
  const int channel = ResolveChannel(index);
  return channel < 0 ? std::u16string() : ChannelNameOf(channel);
}

std::u16string DocumentState::GetChannelUnits(int index) const {
  const int channel = ResolveChannel(index);
  if (channel < 0 || !m_pCurrentConfiguration[channel]) return {};
  return ConfigurationUnits(*m_pCurrentConfiguration[channel]);
}

std::u16string DocumentState::GetChannelLocation(int index) const {
  const int channel = ResolveChannel(index);
  if (channel < 0 || !m_pCurrentConfiguration[channel]) return {};
  return ConfigurationLocation(*m_pCurrentConfiguration[channel]);
}

std::u16string DocumentState::FormatCursorReading(int index) const {
  const int channel = ResolveChannel(index);
  if (channel < 0) return {};
  const int32_t reading = m_nCursorReading[channel];
  if (reading == kNoReading) return {};
  const auto* configuration = m_pCurrentConfiguration[channel];
  // 255 is past every resolution code, so a channel with no configuration prints "N/A" followed by
  // a space and no units.
  const uint8_t code = configuration ? configuration->resolution : 255;
  return FormatReading(reading, code) + u" " + GetChannelUnits(index);
}

std::u16string DocumentState::FormatSensorDescription(
    const _DEVICE_PACKET_SENSOR_CONFIGURATION& record) {
  return zev::FormatSensorDescription(record);
}

// ---------------------------------------------------------------------------------------------
// The document

CZevSensorLogsDoc::CZevSensorLogsDoc(IMessageSink* sink) : m_sink(sink) { ClearLogData(); }

void CZevSensorLogsDoc::AddObserver(IDocumentObserver* observer) {
  // A null observer or one already listed is ignored, so each observer is told at most once per
  // update.
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void CZevSensorLogsDoc::RemoveObserver(IDocumentObserver* observer) {
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                    m_observers.end());
}

void CZevSensorLogsDoc::UpdateAllViews(IDocumentObserver* sender, int hint) {
  // An observer may remove itself while being told; walk a copy.
  const auto observers = m_observers;
  for (IDocumentObserver* observer : observers) {
    // The sender of a change is not told about its own change.
    if (observer == sender) continue;
    // Skips an observer that an earlier one removed during this walk.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) continue;
    observer->OnUpdate(sender, hint);
  }
}

void CZevSensorLogsDoc::Message(const std::string& text, IMessageSink::Icon icon) {
  if (m_sink) m_sink->ShowMessage(text, icon);
}

bool CZevSensorLogsDoc::OnNewDocument() {
  ClearLogData();
  return true;
}

void CZevSensorLogsDoc::DeleteContents() {
  // The parsed data is released with the log object once no worker holds it any more.
  m_bLogLoaded = false;
}

void CZevSensorLogsDoc::OnCloseDocument() { DeleteContents(); }

void CZevSensorLogsDoc::ClearLogData() {
  // Every field derived from the log is reset with it, so no pointer into the old log's
  // configurations survives.
  m_log = EmptyLog();
  m_bLogLoaded = false;
  m_nCurrentChannel = -1;
  m_nCursorEvent.fill(kEventNotRecorded);
  m_nCursorReading.fill(kNoReading);
  m_nConfigurationFrom.fill(kTimeClosed);
  m_nConfigurationTo.fill(kTimeNone);
  m_pCurrentConfiguration.fill(nullptr);
  m_timeDisplayStart = m_timeDisplayStop = m_timeCursor = CMillisecondTime();
  m_nCursorSeconds = 0;
}

bool CZevSensorLogsDoc::ValidateHeader(SensorLog& log, std::string& error) {
  const SENSOR_LOG_HEADER& h = log.m_header;
  if (std::memcmp(h.signature, kLogSignature, kLogSignatureSize) != 0) {
    error = "Invalid ZEV signature";
    return false;
  }
  if (h.version < kMinFormatVersion) {
    error = "ZEV file format not supported";
    return false;
  }
  // Each date and time field of the header is range-checked before it is turned into a time.
  if (h.year < 2020 || h.year > 2200) {
    error = "Invalid record year";
    return false;
  }
  if (h.month < 1 || h.month > 12) {
    error = "Invalid record month";
    return false;
  }
  if (h.day < 1 || h.day > 31) {
    error = "Invalid record day";
    return false;
  }
  if (h.hour > 23) {
    error = "Invalid record hour";
    return false;
  }
  if (h.minute > 59) {
    error = "Invalid record minute";
    return false;
  }
  if (h.second > 59) {
    error = "Invalid record second";
    return false;
  }

  log.m_timeRecordStart.FromFields(h.year, h.month, h.day, h.hour, h.minute, h.second, 0, 0);
  log.m_nRecordSeconds = h.durationSeconds;
  // The duration is turned into milliseconds to give the end time.
  log.m_timeRecordEnd = log.m_timeRecordStart + int64_t{h.durationSeconds} * 1000;
  log.m_nReadingsPerChannel = h.readingsPerChannel;

  m_timeDisplayStop = log.m_timeRecordEnd;
  // The first window ends at the record end and starts 7'199 seconds before it, so b - a + 1 in
  // UpdateDisplaySpanFrom is 7'200, the 2-hour rung.
  m_timeDisplayStart = log.m_timeRecordEnd - 7'199'000;
  UpdateDisplaySpanFrom(log.m_timeRecordStart);

  // The cursor stands half a window before the record end. Example: a 10'000-second log with a
  // 7'200-second window gives 6'400; a log shorter than half a window gives a value below 1, and
  // the cursor goes to second 5.
  int64_t cursor = int64_t{log.m_nRecordSeconds} - m_nDisplaySeconds / 2;
  if (cursor < 1) cursor = 5;
  m_nCursorSeconds = cursor;
  m_timeCursor = log.m_timeRecordStart + cursor * 1000;

  log.m_nPresentChannelCount = 0;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    // Bit n of the mask stands for channel n.
    const bool inMask = (h.channelMask >> channel) & 1u;
    log.m_bChannelPresent[channel] = inMask ? 1 : 0;
    log.m_nPresentChannels[channel] = -1;
    // The present list packs the masked channels in order: a mask with bits 1 and 3 set gives {1,
    // 3, -1, ...}.
    if (inMask) log.m_nPresentChannels[log.m_nPresentChannelCount++] = channel;
  }
  return true;
}

const uint8_t* DecodeLogRecord(const uint8_t* record, std::size_t available, uint8_t& type,
                               int& channel, uint8_t& length, int32_t& time) {
  // Byte 1 is the record type; an end-of-log marker ends the parse even when fewer bytes than a
  // full head remain.
  if (available < 2 || record[1] == kTypeEndOfLog) return nullptr;
  if (available < kRecordHeadSize) return nullptr;
  SYSTEM_LOG_RECORD head;
  std::memcpy(&head, record, sizeof head);
  // payloadUnits counts 8-byte units after the fixed head.
  const std::size_t size = kRecordHeadSize + std::size_t{8} * head.payloadUnits;
  if (size > available) return nullptr;
  // The check byte covers the whole record, head and payload.
  if (RecordCheckByte(record, size) != head.check) return nullptr;
  if (head.channel > kMaxChannelByte) return nullptr;
  if (head.type > kTypeLastValid) return nullptr;
  // Each type has one fixed payload length, so a record whose length disagrees ends the parse like
  // any other bad record.
  if (head.payloadUnits != PayloadUnitsForType(head.type)) return nullptr;
  type = head.type;
  // Channel byte 0 addresses the whole device and becomes -1; bytes from 1 up become channels from
  // 0 up.
  channel = int{head.channel} - 1;
  length = head.payloadUnits;
  time = head.time;
  return record + kRecordHeadSize;
}

void CZevSensorLogsDoc::ParseSystemLog(const uint8_t* systemLog, std::size_t size,
                                       SensorLog& log) {
  log.m_nChannelsWithoutConfiguration = 0;
  // Per channel, records are accepted only with a time strictly above the last accepted one, so
  // each history rises strictly.
  std::array<int32_t, kChannelCount> lastAccepted;
  lastAccepted.fill(kTimeNone);

  // Only channels in the mask are ever read; the others still take part in the refusal rule.
  const auto keepsHistory = [&log](int channel) { return log.m_bChannelPresent[channel] != 0; };

  std::size_t offset = 0;
  while (offset < size) {
    uint8_t type = 0;
    int channel = -1;
    uint8_t length = 0;
    int32_t time = 0;
    const uint8_t* payload =
        DecodeLogRecord(systemLog + offset, size - offset, type, channel, length, time);
    // A bad record, or one at or after the record's duration, ends the parse; everything read
    // before it stays.
    if (!payload || time >= log.m_nRecordSeconds) break;
    // The offset moves on before the refusal checks, so a refused record is skipped and not read
    // again.
    offset += kRecordHeadSize + std::size_t{8} * length;

    bool store = true;
    if (channel < 0) {
      // A device-wide record enters the history of each channel whose last time it passes, but its
      // payload is stored only if no channel had already reached that time.
      for (int c = 0; c < kChannelCount; ++c) {
        if (time > lastAccepted[c]) {
          lastAccepted[c] = time;
          if (keepsHistory(c)) {
            log.m_arrEventTimes[c].push_back(time);
            log.m_arrEvents[c].push_back(type);
          }
        } else {
          store = false;
        }
      }
    } else {
      // A channel record that does not pass its channel's last time is dropped entirely, payload
      // included.
      if (time <= lastAccepted[channel]) continue;
      lastAccepted[channel] = time;
      if (keepsHistory(channel)) {
        log.m_arrEventTimes[channel].push_back(time);
        log.m_arrEvents[channel].push_back(type);
      }
    }
    if (!store) continue;

    switch (type) {
      case kTypeSystemSettingsChange:
        AppendPayload(log.m_arrSystemSettingsTimes, log.m_arrSystemSettings, time, payload);
        break;
      case kTypeHardwareStateChange:
        AppendPayload(log.m_arrHardwareStateTimes, log.m_arrHardwareStates, time, payload);
        break;
      case kTypeConfigurationChange:
      case kTypeCalibrationChange:
      case kTypeMainRelaysConfigure:
      case kTypeCardRelaysConfigure:
        // A channel payload addressed to the whole device names no channel: it is not stored.
        if (channel < 0 || !keepsHistory(channel)) break;
        if (type == kTypeConfigurationChange)
          AppendPayload(log.m_arrConfigurationTimes[channel], log.m_arrConfigurations[channel], time,
                        payload);
        else if (type == kTypeCalibrationChange)
          AppendPayload(log.m_arrCalibrationTimes[channel], log.m_arrCalibrations[channel], time,
                        payload);
        else if (type == kTypeMainRelaysConfigure)
          AppendPayload(log.m_arrMainRelaysTimes[channel], log.m_arrMainRelays[channel], time,
                        payload);
        else
          AppendPayload(log.m_arrCardRelaysTimes[channel], log.m_arrCardRelays[channel], time,
                        payload);
        break;
      default:
        break;
    }
  }

  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!log.m_bChannelPresent[channel]) continue;
    // Each present channel's events close with Not Recorded from the record's end second, then the
    // history-end marker at kTimeClosed, which LookupSecond keeps lookups from reaching.
    log.m_arrEventTimes[channel].push_back(log.m_nRecordSeconds);
    log.m_arrEvents[channel].push_back(kEventNotRecorded);
    log.m_arrEventTimes[channel].push_back(kTimeClosed);
    log.m_arrEvents[channel].push_back(kEventHistoryEnd);
    log.m_arrEventTimes[channel].shrink_to_fit();
    log.m_arrEvents[channel].shrink_to_fit();

    // A channel with no configuration record leaves the present set; OnOpenDocument rebuilds the
    // present list from these flags and reports how many were dropped.
    if (log.m_arrConfigurations[channel].empty()) {
      log.m_arrConfigurationTimes[channel].clear();
      ++log.m_nChannelsWithoutConfiguration;
      log.m_bChannelPresent[channel] = 0;
    } else {
      CloseHistory(log.m_arrConfigurationTimes[channel], log.m_arrConfigurations[channel]);
    }
    CloseHistory(log.m_arrCalibrationTimes[channel], log.m_arrCalibrations[channel]);
    CloseHistory(log.m_arrMainRelaysTimes[channel], log.m_arrMainRelays[channel]);
    CloseHistory(log.m_arrCardRelaysTimes[channel], log.m_arrCardRelays[channel]);
  }
  CloseHistory(log.m_arrSystemSettingsTimes, log.m_arrSystemSettings);
  CloseHistory(log.m_arrHardwareStateTimes, log.m_arrHardwareStates);
}

bool CZevSensorLogsDoc::OnOpenDocument(const std::string& path) {
  // Non-blocking, so that a FIFO named as a log cannot hang the open (it is refused below);
  // reads of a regular file ignore the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  int error = 0;  // 0: opened, but not a regular file
  bool opened = fd >= 0;
  // If fstat fails, its errno is the reported error.
  if (opened && ::fstat(fd, &info) != 0) {
    error = errno;
    opened = false;
  } else if (!opened) {
    error = errno;
  }
  // Anything but a regular file is refused; an error of 0 at this point means opened but not
  // regular and not a directory, reported as "Not a regular file".
  if (!opened || !S_ISREG(info.st_mode)) {
    if (opened && S_ISDIR(info.st_mode)) error = EISDIR;
    if (fd >= 0) ::close(fd);
    if (error == ENOENT)
      Message(path + " was not found.", IMessageSink::Icon::Exclamation);
    else if (error == EACCES || error == EPERM)
      Message(path + " cannot be accessed.", IMessageSink::Icon::Exclamation);
    else
      Message("Failed to open document.\r\n\r\n" + path + "\r\n" +
                  (error != 0 ? std::strerror(error) : "Not a regular file"),
              IMessageSink::Icon::Exclamation);
    return false;
  }

  // The document is reset before loading, so a failed read leaves no part of the previous log in
  // use.
  DeleteContents();
  ClearLogData();

  std::shared_ptr<SensorLog> log;
  bool read = false;
  try {
    log = std::make_shared<SensorLog>();
    // The device and inode of the opened file are kept with the log.
    log->m_fileIdentity = FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    read = ReadLog(fd, path, *log);
  } catch (const std::bad_alloc&) {
    // A log larger than the memory there is: the open fails, the program goes on.
    ::close(fd);
    Message("Out of memory.", IMessageSink::Icon::Exclamation);
    m_bLogLoaded = false;
    m_nCurrentChannel = -1;
    return false;
  }
  ::close(fd);
  if (!read) {
    // The times, window, cursor and present flags that the header check set stay. The present
    // list is emptied: a log that did not load has no channel a query could name.
    log->m_nPresentChannelCount = 0;
    log->m_nPresentChannels.fill(-1);
    m_log = std::move(log);
    m_bLogLoaded = false;
    m_nCurrentChannel = -1;
    return false;
  }

  // oldCount is the masked count from the header check; the list is rebuilt from the flags
  // ParseSystemLog cleared, so the difference is the number of dropped channels. Example: four
  // masked channels, one without configuration, give newCount 3 and the message "1 channels".
  const int oldCount = log->m_nPresentChannelCount;
  log->m_nPresentChannelCount = 0;
  log->m_nPresentChannels.fill(-1);
  for (int channel = 0; channel < kChannelCount; ++channel)
    if (log->m_bChannelPresent[channel])
      log->m_nPresentChannels[log->m_nPresentChannelCount++] = channel;

  const int newCount = log->m_nPresentChannelCount;
  const int withoutConfiguration = log->m_nChannelsWithoutConfiguration;
  m_log = std::move(log);

  if (newCount == 0) {
    Message("There is nothing to display.\r\nAll the channels have bad data.",
            IMessageSink::Icon::Stop);
  } else if (newCount < oldCount) {
    Message(WithNumber("%d channels have invalid data.\r\nThese channels are ignored.",
                       oldCount - newCount),
            IMessageSink::Icon::Exclamation);
    // This count is reported only when some but not all channels were dropped.
    if (withoutConfiguration != 0)
      Message(WithNumber("%d channels do not have configurations.", withoutConfiguration),
              IMessageSink::Icon::Exclamation);
  }

  // Runs even when no channel is left, so the cursor state matches the newly published log.
  UpdateCursorState();
  if (newCount == 0) {
    m_nCurrentChannel = -1;
    m_bLogLoaded = false;
    return false;
  }
  // Position 0 in the present list, the first present channel.
  m_nCurrentChannel = 0;
  m_bLogLoaded = true;
  return true;
}

bool CZevSensorLogsDoc::ReadLog(int fd, const std::string& path, SensorLog& log) {
  const auto exclamation = IMessageSink::Icon::Exclamation;
  // Any failure to read the header bytes is reported as not a ZEV file.
  if (!ReadFileAt(fd, 0, &log.m_header, sizeof log.m_header)) {
    Message(Replace("%s is not a valid ZEV Sensor Log file.", path), exclamation);
    return false;
  }
  std::string reason;
  if (!ValidateHeader(log, reason)) {
    Message(reason + " in\r\n\r\n" + path, exclamation);
    return false;
  }
  // The published log carries the header's times even if the rest fails (as the member values
  // of a failed open always have); UpdateDisplaySpan and the cursor already refer to them.

  // Every size the header claims is checked against the bytes that exist before anything is
  // allocated, so a hostile header cannot make us reserve gigabytes it does not have.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    Message(Replace("System log corrupted in %s.", path), exclamation);
    return false;
  }
  const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
  const uint64_t systemLogSize = log.m_header.systemLogSize;
  // Sizes are summed in 64 bits and compared with the file size before any buffer is allocated.
  if (kLogHeaderSize + systemLogSize > fileSize) {
    Message(Replace("System log corrupted in %s.", path), exclamation);
    return false;
  }
  // At least one byte is allocated, so the buffer exists even for an empty system log.
  std::unique_ptr<uint8_t[]> systemLog(new uint8_t[systemLogSize ? systemLogSize : 1]);
  if (!ReadFileAt(fd, kLogHeaderSize, systemLog.get(), systemLogSize)) {
    Message(Replace("System log corrupted in %s.", path), exclamation);
    return false;
  }

  // One readings block per masked channel, each holding readingsPerChannel 32-bit values.
  const uint64_t channels = std::popcount(log.m_header.channelMask);
  const uint64_t perChannel = log.m_header.readingsPerChannel;
  const uint64_t readingsBytes = channels * perChannel * sizeof(int32_t);
  const uint64_t readingsOffset = kLogHeaderSize + systemLogSize;
  if (readingsOffset + readingsBytes > fileSize) {
    Message(Replace("Sensor readings corrupted in %s.", path), exclamation);
    return false;
  }
  if (readingsBytes > 0) {
    // Not zero-filled by us: the read overwrites every byte.
    log.m_readingsStorage = ReadingsBuffer(channels * perChannel);
    if (!ReadFileAt(fd, readingsOffset, log.m_readingsStorage.get(), readingsBytes)) {
      log.m_readingsStorage.reset();
      Message(Replace("Sensor readings corrupted in %s.", path), exclamation);
      return false;
    }
  }
  uint64_t block = 0;
  // Blocks follow in mask order: the nth set bit gets block n. Example: bits 0 and 2 set give
  // channel 0 the block at 0 and channel 2 the block at perChannel.
  for (int channel = 0; channel < kChannelCount; ++channel) {
    log.m_pReadings[channel] = nullptr;
    if ((log.m_header.channelMask >> channel) & 1u)
      log.m_pReadings[channel] = log.m_readingsStorage.get() + (block++) * perChannel;
  }
  // With no readings per channel every pointer is null, so no channel reports a block of zero
  // length.
  if (perChannel == 0) log.m_pReadings.fill(nullptr);

  ParseSystemLog(systemLog.get(), systemLogSize, log);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Window, cursor and zoom

void CZevSensorLogsDoc::UpdateCursorState() {
  const SensorLog& log = *m_log;
  // The clamped second is used for lookups only; the reading index below uses the unclamped one,
  // bounded by its own checks.
  const int64_t second = LookupSecond(m_nCursorSeconds);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!log.m_bChannelPresent[channel]) continue;
    const auto& times = log.m_arrConfigurationTimes[channel];
    // At least two times means a real entry plus its closing copy, so times[i + 1] exists and
    // gives the end of the configuration in force at the cursor.
    if (times.size() >= 2) {
      const int i = FindTimeIndex(times, second);
      m_nConfigurationFrom[channel] = times[i];
      m_nConfigurationTo[channel] = times[i + 1];
      // Points into the current log's vector; ClearLogData clears it before that log is replaced.
      m_pCurrentConfiguration[channel] = &log.m_arrConfigurations[channel][i];
    } else {
      m_nConfigurationFrom[channel] = kTimeClosed;
      m_nConfigurationTo[channel] = kTimeNone;
      m_pCurrentConfiguration[channel] = nullptr;
    }
    const auto& events = log.m_arrEvents[channel];
    const int e = FindEventIndex(channel, second);
    const TIME_EVENT state =
        e < static_cast<int>(events.size()) ? events[e] : kEventNotRecorded;
    m_nCursorEvent[channel] = state;

    int32_t reading = kNoReading;
    const int64_t s = m_nCursorSeconds;
    // The same conditions as GetReading, so the cursor reading and a GetReading at the cursor time
    // agree.
    if (TimeEventShowsReading(state) && s >= m_nConfigurationFrom[channel] &&
        s < m_nConfigurationTo[channel] && s >= 0 && s < log.m_nRecordSeconds &&
        s < int64_t{log.m_nReadingsPerChannel} && log.m_pReadings[channel])
      reading = log.m_pReadings[channel][s];
    m_nCursorReading[channel] = reading;
  }
}

void CZevSensorLogsDoc::UpdateDisplaySpan() { UpdateDisplaySpanFrom(m_log->m_timeRecordStart); }

void CZevSensorLogsDoc::UpdateDisplaySpanFrom(CMillisecondTime start) {
  const int64_t a = WholeSecondsFrom(start, m_timeDisplayStart);
  const int64_t b = WholeSecondsFrom(start, m_timeDisplayStop);
  // An inclusive count of seconds. Example: 300 seconds gives rung 4 (5 minutes), 301 gives rung 5
  // (10 minutes); a negative length or one past every rung gives the last rung.
  m_nDisplaySeconds = b - a + 1;
  if (m_nDisplaySeconds >= 0 && m_nDisplaySeconds <= g_nDisplayDurations[0]) {
    m_nZoomIndex = 0;
    return;
  }
  m_nZoomIndex = kZoomRungCount - 1;
  if (m_nDisplaySeconds < 0) return;
  for (int i = 1; i < kZoomRungCount; ++i) {
    if (g_nDisplayDurations[i] >= m_nDisplaySeconds) {
      m_nZoomIndex = i;
      return;
    }
  }
}

void CZevSensorLogsDoc::SetCursorTime(IDocumentObserver* sender, CMillisecondTime time) {
  m_timeCursor = time;
  // Example: a 400-second window and a cursor 10 seconds before its start: the new start is 100
  // seconds before the cursor and the stop 399 seconds after that start, so the cursor sits a
  // quarter into the window.
  const int64_t quarter = m_nDisplaySeconds / 4;
  bool moved = false;
  // Saturated: near the ends of the time range the window stops at the limit, shorter.
  if (time < m_timeDisplayStart) {
    m_timeDisplayStart = AddSeconds(time, -quarter);
    m_timeDisplayStop = AddSeconds(m_timeDisplayStart, m_nDisplaySeconds - 1);
    moved = true;
  } else if (time > m_timeDisplayStop) {
    m_timeDisplayStop = AddSeconds(time, quarter);
    m_timeDisplayStart = AddSeconds(m_timeDisplayStop, -(m_nDisplaySeconds - 1));
    moved = true;
  }
  // The rung is recomputed because saturation can leave the window shorter than before.
  if (moved) UpdateDisplaySpan();
  m_nCursorSeconds = WholeSecondsFrom(m_log->m_timeRecordStart, time);
  UpdateCursorState();
  // Views are told whether only the cursor moved or the whole window did.
  UpdateAllViews(sender, moved ? HINT_DISPLAY_WINDOW_CHANGED : HINT_CURSOR_MOVED);
}

void CZevSensorLogsDoc::SetDisplayWindow(CMillisecondTime start, CMillisecondTime stop,
                                         CMillisecondTime cursor) {
  m_timeDisplayStart = start;
  m_timeDisplayStop = stop;
  m_timeCursor = cursor;
  UpdateDisplaySpan();
  m_nCursorSeconds = WholeSecondsFrom(m_log->m_timeRecordStart, cursor);
  UpdateCursorState();
  UpdateAllViews(nullptr, HINT_DISPLAY_WINDOW_CHANGED);
}

void CZevSensorLogsDoc::ZoomDisplay(int64_t seconds) {
  const int64_t length = std::clamp<int64_t>(seconds, kMinDisplaySeconds, kMaxDisplaySeconds);
  const CMillisecondTime start = m_log->m_timeRecordStart;
  const int64_t a = WholeSecondsFrom(start, m_timeDisplayStart);
  const int64_t w = WholeSecondsFrom(start, m_timeCursor) - a;
  // The cursor keeps its fraction of the window. A window of no length has no fraction: the
  // cursor then stands at the new start.
  int64_t k = 0;
  if (m_nDisplaySeconds > 0) {
    // Example: a 100-second window with the cursor 25 seconds in, zoomed to 400 seconds: fraction
    // 0.25, k = 100, and the new start is 100 seconds before the cursor.
    const double fraction = static_cast<double>(w) / static_cast<double>(m_nDisplaySeconds);
    const double offset = std::trunc(static_cast<double>(length) * fraction);
    k = static_cast<int64_t>(std::clamp(offset, double{INT32_MIN}, double{INT32_MAX}));
  }
  const CMillisecondTime newStart = AddSeconds(m_timeCursor, -k);
  // The stop is length - 1 seconds after the start, so the inclusive span counts length seconds.
  SetDisplayWindow(newStart, AddSeconds(newStart, length - 1), m_timeCursor);
}

} // namespace zev
