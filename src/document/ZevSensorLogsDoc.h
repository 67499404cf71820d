// The one document of the viewer: holds one sensor log, the display window, the cursor and the
// zoom state, and answers every query the panes ask about them.
//
// The parsed log is immutable once published (SensorLog behind std::shared_ptr<const>); the
// window, cursor and cursor state live beside it in DocumentState, a plain value that a worker
// copies at its start so it never reads what the user-interface thread changes later.
#pragma once

#include "document/LogFormat.h"
#include "document/LogReader.h"
#include "document/MillisecondTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zev {

using TIME_EVENT = uint8_t;
inline constexpr TIME_EVENT kEventNotRecorded = 31;
inline constexpr TIME_EVENT kEventHistoryEnd = 255;

enum UPDATE_HINT : int {
  HINT_INITIAL_UPDATE = 0,
  HINT_CHANNEL_CHANGED = 1,
  HINT_DISPLAY_WINDOW_CHANGED = 2,
  HINT_CURSOR_MOVED = 3,
  HINT_TIME_FORMAT_CHANGED = 4,
};

inline constexpr int kZoomRungCount = 23;
extern const int g_nDisplayDurations[kZoomRungCount];
extern const char16_t* const g_pszDisplayDurationNames[kZoomRungCount];
inline constexpr int kMinDisplaySeconds = 10;
inline constexpr int kMaxDisplaySeconds = 628'992'000;

// Index of the entry in force at second t: the last whose time is at most t, or 0.
int FindTimeIndex(const std::vector<int32_t>& times, int64_t t);

// A log as parsed from one file. Never changed after it is published.
struct SensorLog {
  SENSOR_LOG_HEADER m_header{};
  CMillisecondTime m_timeRecordStart;
  CMillisecondTime m_timeRecordEnd;
  int m_nRecordSeconds = 0;               // D
  uint32_t m_nReadingsPerChannel = 0;     // N
  int m_nChannelsWithoutConfiguration = 0;
  // The file the log was read from; none for the empty log.
  std::optional<FileIdentity> m_fileIdentity;

  std::array<uint8_t, kChannelCount> m_bChannelPresent{};
  std::array<int, kChannelCount> m_nPresentChannels;
  int m_nPresentChannelCount = 0;

  // By channel number: N readings, or null for a channel without a block.
  std::array<const int32_t*, kChannelCount> m_pReadings{};

  std::array<std::vector<int32_t>, kChannelCount> m_arrEventTimes;
  std::array<std::vector<TIME_EVENT>, kChannelCount> m_arrEvents;
  std::array<std::vector<int32_t>, kChannelCount> m_arrConfigurationTimes;
  std::array<std::vector<_DEVICE_PACKET_SENSOR_CONFIGURATION>, kChannelCount> m_arrConfigurations;
  std::array<std::vector<int32_t>, kChannelCount> m_arrCalibrationTimes;
  std::array<std::vector<_DEVICE_PACKET_SENSOR_CALIBRATION>, kChannelCount> m_arrCalibrations;
  std::array<std::vector<int32_t>, kChannelCount> m_arrMainRelaysTimes;
  std::array<std::vector<_CHANNEL_MAIN_RELAYS_CONFIGURATION>, kChannelCount> m_arrMainRelays;
  std::array<std::vector<int32_t>, kChannelCount> m_arrCardRelaysTimes;
  std::array<std::vector<_CHANNEL_CARD_RELAYS_CONFIGURATION>, kChannelCount> m_arrCardRelays;
  std::vector<int32_t> m_arrSystemSettingsTimes;
  std::vector<DEVICE_PACKET_CONFIGURATION_MAIN> m_arrSystemSettings;
  std::vector<int32_t> m_arrHardwareStateTimes;
  std::vector<EVENT_HARDWARE_STATE_DATA> m_arrHardwareStates;

  // Owns the readings blocks that m_pReadings points into.
  ReadingsBuffer m_readingsStorage;

  SensorLog();
  // Channel number of a present-channel index, or -1 outside 0 .. count - 1.
  int PresentChannel(int index) const {
    return index >= 0 && index < m_nPresentChannelCount ? m_nPresentChannels[index] : -1;
  }
};

// Everything the panes read: the log plus the window, cursor and per-channel cursor state.
// Copying it is cheap and gives a worker a view that later changes cannot touch.
class DocumentState {
public:
  std::shared_ptr<const SensorLog> m_log;  // never null
  bool m_bLogLoaded = false;

  CMillisecondTime m_timeDisplayStart;
  CMillisecondTime m_timeDisplayStop;
  CMillisecondTime m_timeCursor;
  // Window length and cursor second are 64-bit: a window typed in the time dialog may span a
  // century, more seconds than 32 bits hold.
  int64_t m_nDisplaySeconds = 0;
  int m_nZoomIndex = 0;
  int64_t m_nCursorSeconds = 0;
  int m_nCurrentChannel = -1;  // present-channel index

  // By channel number: the state, reading and configuration in force at the cursor.
  std::array<TIME_EVENT, kChannelCount> m_nCursorEvent{};
  std::array<int32_t, kChannelCount> m_nCursorReading{};
  std::array<int32_t, kChannelCount> m_nConfigurationFrom{};
  std::array<int32_t, kChannelCount> m_nConfigurationTo{};
  std::array<const _DEVICE_PACKET_SENSOR_CONFIGURATION*, kChannelCount> m_pCurrentConfiguration{};

  DocumentState();

  const SensorLog& Log() const { return *m_log; }
  // Channel number for a present-channel index (-1 = the current channel), or -1.
  int ResolveChannel(int index) const;

  int FindEventIndex(int channel, int64_t second) const;
  // The reading shown at a time, or kNoReading.
  int32_t GetReading(CMillisecondTime time, int index = -1) const;

  std::u16string GetChannelName(int index = -1) const;
  std::u16string GetChannelUnits(int index = -1) const;
  std::u16string GetChannelLocation(int index = -1) const;
  std::u16string FormatCursorReading(int index = -1) const;
  static std::u16string FormatSensorDescription(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record);
};

class IDocumentObserver {
public:
  virtual ~IDocumentObserver() = default;
  // sender: the observer that caused the change (it is not notified), or null.
  virtual void OnUpdate(IDocumentObserver* sender, int hint) = 0;
};

class IMessageSink {
public:
  enum class Icon { Stop, Exclamation, Information };
  virtual ~IMessageSink() = default;
  // A modal message; returns when the user has dismissed it.
  virtual void ShowMessage(const std::string& textUtf8, Icon icon) = 0;
};

class CZevSensorLogsDoc : public DocumentState {
public:
  explicit CZevSensorLogsDoc(IMessageSink* sink = nullptr);

  void SetMessageSink(IMessageSink* sink) { m_sink = sink; }
  void AddObserver(IDocumentObserver* observer);
  void RemoveObserver(IDocumentObserver* observer);
  void UpdateAllViews(IDocumentObserver* sender, int hint);

  // A copy of everything a worker may read.
  DocumentState Snapshot() const { return *this; }

  bool OnOpenDocument(const std::string& path);
  bool OnNewDocument();
  void DeleteContents();
  void OnCloseDocument();
  void ClearLogData();

  void UpdateCursorState();
  void UpdateDisplaySpan();
  void SetCursorTime(IDocumentObserver* sender, CMillisecondTime time);
  void SetDisplayWindow(CMillisecondTime start, CMillisecondTime stop, CMillisecondTime cursor);
  void ZoomDisplay(int64_t seconds);

  // Checks the header of a log being opened (the reason text on failure); when every check
  // passes, derives the log's times and present channels and sets the initial window and cursor.
  bool ValidateHeader(SensorLog& log, std::string& error);
  // Walks a system log into the histories of `log`.
  static void ParseSystemLog(const uint8_t* systemLog, std::size_t size, SensorLog& log);

private:
  void UpdateDisplaySpanFrom(CMillisecondTime recordStart);
  bool ReadLog(int fd, const std::string& path, SensorLog& log);
  void Message(const std::string& text, IMessageSink::Icon icon);

  IMessageSink* m_sink = nullptr;
  std::vector<IDocumentObserver*> m_observers;
};

// Head fields and payload of a record at `record` with `available` bytes left in the system log,
// or null when the record is not valid (end marker, cut off, wrong check byte, channel, type or
// length). The time rule (below D) is the caller's.
const uint8_t* DecodeLogRecord(const uint8_t* record, std::size_t available, uint8_t& type,
                               int& channel, uint8_t& length, int32_t& time);

} // namespace zev
