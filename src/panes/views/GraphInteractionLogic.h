// How the graph pane turns clicks, wheel turns, scroll-bar moves and zoom and duration commands
// into one call on the document: SetCursorTime, SetDisplayWindow or ZoomDisplay. Plain
// arithmetic in 64 bits, so long windows and several wheel notches never wrap.
#pragma once

#include "panes/views/GraphLayout.h"

#include <cstdint>
#include <optional>

namespace zev {

// Commands of the graph pane.
inline constexpr int kIdGraphZoomIn = 33050;
inline constexpr int kIdGraphZoomOut = 33051;
inline constexpr int kIdGraphZoomReset = 33052;
inline constexpr int kIdGraphDurationFirst = 33020; // "10 Seconds"
inline constexpr int kIdGraphDurationLast = 33042;  // "20 Years"
inline constexpr int kGraphContextMenuId = 349;     // registered as "Graph"

struct GraphDurationCommand {
  int id;
  const char16_t* menuText;
  int32_t seconds;
};
// The "Duration" submenu in order, one entry per rung of the document's zoom ladder.
inline constexpr int kGraphDurationCommandCount = 23;
extern const GraphDurationCommand g_graphDurationCommands[kGraphDurationCommandCount];

// The window length (seconds) that a zoom or duration command asks ZoomDisplay for, or nothing
// (Zoom In at the shortest rung, Zoom Out at the longest, or another command).
std::optional<int64_t> GraphCommandZoomSeconds(int commandId, int zoomIndex);

// Zoom In and Zoom Out are enabled while a log is loaded and the window can still shrink or grow.
bool GraphZoomInEnabled(bool logLoaded, int64_t displaySeconds);
bool GraphZoomOutEnabled(bool logLoaded, int64_t displaySeconds);

// The window and cursor as whole seconds from the record start.
struct GraphWindowSeconds {
  int64_t start = 0;
  int64_t stop = 0;
  int64_t cursor = 0;
  friend bool operator==(const GraphWindowSeconds&, const GraphWindowSeconds&) = default;
};

// Slides the window by delta seconds, keeping its length. A window that would start before the
// record is held at the record start, one that would end after second recordEnd at the record
// end; when held, the cursor keeps its place inside the window.
GraphWindowSeconds GraphMoveAndHold(const GraphWindowSeconds& window, int64_t recordEnd,
                                    int64_t delta);

// What the pane knows when it navigates: the record, its copies of window and cursor, the
// document's zoom rung and the time step of the last layout on screen.
struct GraphNavigation {
  CMillisecondTime timeRecordStart;
  CMillisecondTime timeRecordEnd;
  CMillisecondTime timeDisplayStart;
  CMillisecondTime timeDisplayStop;
  CMillisecondTime timeCursor;
  int zoomIndex = 0;
  int timeStepIndex = 0;

  GraphWindowSeconds WindowSeconds() const;
  int64_t RecordSeconds() const; // E: the record end's second
  CMillisecondTime TimeOfSecond(int64_t second) const;
};

// One call on the document.
struct GraphAction {
  enum class Kind : uint8_t { SetDisplayWindow, ZoomDisplay };
  Kind kind = Kind::SetDisplayWindow;
  int64_t zoomSeconds = 0;              // ZoomDisplay
  CMillisecondTime start, stop, cursor; // SetDisplayWindow
  GraphWindowSeconds seconds;           // the same window in seconds (scroll bar position: cursor)
};

// The wheel: with Ctrl one rung along the zoom ladder (a turn away from the user zooms in;
// nothing at the ladder's end); otherwise whole notches of 120 times the time step, or of the
// window length with Shift, later in time for a turn away from the user. A turn of less than a
// notch still sets the window again, so every view refreshes.
std::optional<GraphAction> GraphWheelAction(const GraphNavigation& nav, int zDelta, bool ctrl,
                                            bool shift);

enum class GraphScrollCode : uint8_t {
  LineLeft,
  LineRight,
  PageLeft,
  PageRight,
  ThumbPosition,
  ThumbTrack,
  Other
};

// The scroll bar's state; its position stands for the cursor second.
struct GraphScrollBarState {
  int min = 0;
  int max = 0;
  int pos = 0;
  int trackPos = 0;
};

// A scroll-bar move: a line is one time step, a page one window length, a thumb drag the distance
// dragged; limited so the cursor's second stays within the bar's range. Nothing for a move of 0
// or another code. The bar's new position is the action's seconds.cursor.
std::optional<GraphAction> GraphScrollAction(const GraphNavigation& nav, GraphScrollCode code,
                                             const GraphScrollBarState& bar);

// A left click at (x, y): the time of the nearest whole second under x when the point lies in
// the plot, [left, right) x [top, bottom); else nothing.
std::optional<CMillisecondTime> GraphClickTime(const GraphRect& plot, CMillisecondTime displayStart,
                                               int64_t displaySeconds, int x, int y);

// The context menu opens for a point whose y lies strictly inside the plot's vertical band.
bool GraphContextMenuHit(const GraphRect& plot, int y);

} // namespace zev
