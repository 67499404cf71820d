/*
 * Copies what the graph pane draws from the document into a GraphDocumentCopy, and works out the
 * pane's caption, scroll bar values and minimum height without a display. CopyGraphDocument reads
 * the window, cursor and channel name, then passes the current channel's configuration, or null,
 * to CopyGraphConfiguration, which fills in the range, resolution, setpoints and oxygen flag.
 * Scroll values are whole seconds from the record start, worked out in 128 bits and saturated to
 * int.
 */
#include "panes/views/GraphPaneLogic.h"

#include "document/Texts.h"
#include "document/ZevSensorLogsDoc.h"

#include <algorithm>
#include <climits>

namespace zev {

namespace {

// Clamps instead of narrowing, so a value beyond 32 bits becomes INT_MIN or INT_MAX rather than
// wrapping.
int Sat32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Only A to Z are folded, so the comparison below ignores case for ASCII letters alone.
char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

int64_t SecondsFrom(CMillisecondTime from, CMillisecondTime t) {
  // The subtraction is done in 128 bits so that extreme millisecond values cannot overflow.
  // Division truncates toward zero, so -1500 ms gives -1 second.
  const __int128 d = (static_cast<__int128>(t.Ms()) - from.Ms()) / 1000;
  return d > INT64_MAX ? INT64_MAX : d < INT64_MIN ? INT64_MIN : static_cast<int64_t>(d);
}

} // namespace

bool IsOxygenGasName(const char* gasName, std::size_t width) {
  const std::u16string name = DecodeAnsiText(gasName, width);
  static constexpr std::u16string_view kOxygen = u"oxygen";
  // The size check comes first so that std::equal never reads past the end of kOxygen.
  return name.size() == kOxygen.size() &&
         std::equal(name.begin(), name.end(), kOxygen.begin(),
                    [](char16_t a, char16_t b) { return FoldAscii(a) == b; });
}

void CopyGraphConfiguration(const _DEVICE_PACKET_SENSOR_CONFIGURATION* configuration,
                            GraphDocumentCopy& copy) {
  // Every field is reset, so no range or setpoint from an earlier copy survives when the channel
  // has no configuration.
  if (configuration == nullptr) {
    copy.range = 0;
    copy.resolution = 0xFF;
    copy.bOxygen = false;
    for (int32_t& level : copy.alarmLevel) level = INT32_MIN;
    return;
  }
  copy.range = configuration->range;
  copy.resolution = configuration->resolution;
  for (int k = 0; k < 3; ++k) copy.alarmLevel[k] = configuration->alarm[k].setpoint;
  copy.bOxygen = IsOxygenGasName(configuration->gasName, sizeof configuration->gasName);
}

GraphDocumentCopy CopyGraphDocument(const DocumentState& doc) {
  GraphDocumentCopy copy;
  copy.channelName = doc.GetChannelName(-1);
  copy.timeDisplayStart = doc.m_timeDisplayStart;
  copy.timeDisplayStop = doc.m_timeDisplayStop;
  copy.timeCursor = doc.m_timeCursor;
  copy.displaySeconds = doc.m_nDisplaySeconds;
  // Any channel index outside 0..kChannelCount-1 counts as having no configuration, rather than
  // being used to index the array.
  const int channel = doc.Log().PresentChannel(doc.m_nCurrentChannel);
  const _DEVICE_PACKET_SENSOR_CONFIGURATION* configuration =
      channel >= 0 && channel < kChannelCount ? doc.m_pCurrentConfiguration[channel] : nullptr;
  CopyGraphConfiguration(configuration, copy);
  return copy;
}

std::u16string GraphCaption(bool logLoaded, const std::u16string& channelName) {
  if (!logLoaded) return u"Channel Graph";
  return u"Channel " + channelName + u" Graph";
}

GraphScrollInfo ComputeGraphScrollInfo(CMillisecondTime recordStart, CMillisecondTime recordEnd,
                                       CMillisecondTime displayStart, CMillisecondTime displayStop,
                                       CMillisecondTime cursor) {
  GraphScrollInfo info;
  info.max = Sat32(SecondsFrom(recordStart, recordEnd));
  // The page is the difference of two counts truncated from the record start, so it matches pos
  // and max. With displayStart 1.9 s and displayStop 4.2 s after the record start, page is 4 - 1 =
  // 3.
  info.page = Sat32(SecondsFrom(recordStart, displayStop) - SecondsFrom(recordStart, displayStart));
  info.pos = Sat32(SecondsFrom(recordStart, cursor));
  return info;
}

int GraphMinimumHeight(int captionHeight, int legendHeight, int scrollBarHeight, int borderHeight) {
  // The sum is done in 64 bits before saturating, so large heights cannot overflow.
  return Sat32(int64_t{captionHeight} + legendHeight + scrollBarHeight + 2 * int64_t{borderHeight});
}

} // namespace zev
