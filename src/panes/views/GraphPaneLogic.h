// The graph pane's bookkeeping that needs no display: refreshing its copy of the document, its
// caption, its scroll bar and its minimum height.
#pragma once

#include "document/LogFormat.h"
#include "panes/views/GraphLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zev {

class DocumentState;

// The configuration's gas is oxygen: its name is the word "Oxygen" alone, in any case.
bool IsOxygenGasName(const char* gasName, std::size_t width);

// Range, resolution, setpoints and the oxygen flag from a configuration, or the values without
// one (range 0, resolution 0xFF, setpoints INT_MIN, not oxygen) when it is null.
void CopyGraphConfiguration(const _DEVICE_PACKET_SENSOR_CONFIGURATION* configuration,
                            GraphDocumentCopy& copy);

// Everything the pane copies from a document with a loaded log: the current channel's name, the
// window, the cursor, and the configuration in force at the cursor.
GraphDocumentCopy CopyGraphDocument(const DocumentState& doc);

// "Channel Graph" without a loaded log, else "Channel %s Graph" with the channel name (an empty
// name leaves both blanks).
std::u16string GraphCaption(bool logLoaded, const std::u16string& channelName);

// The horizontal scroll bar, in whole seconds from the record start: the range is the record's
// length, the page the window's, and the position the cursor's second. Values beyond 32 bits
// saturate.
struct GraphScrollInfo {
  int min = 0;
  int max = 0;
  int page = 0;
  int pos = 0;
  friend bool operator==(const GraphScrollInfo&, const GraphScrollInfo&) = default;
};
GraphScrollInfo ComputeGraphScrollInfo(CMillisecondTime recordStart, CMillisecondTime recordEnd,
                                       CMillisecondTime displayStart, CMillisecondTime displayStop,
                                       CMillisecondTime cursor);

// Smallest height that still shows the legend: caption + legend + scroll bar + two borders.
int GraphMinimumHeight(int captionHeight, int legendHeight, int scrollBarHeight, int borderHeight);

} // namespace zev
