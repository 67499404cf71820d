// The base of all nine panes of the main window: a dock widget that reacts to a change of the
// shared font, tells the least height the default layout may give it, takes part in command
// routing, and leaves the main window's list of visible panes when its close button is pressed.
//
// The pane finds the main window as the first ancestor that implements IPaneFrame (a floating
// dock still has the main window as its parent).
#pragma once

#include <QDockWidget>
#include <QFont>

namespace zev {

class CDockablePaneEx;
class CDlgBackgroundStatus;
class IMessageSink;
struct CVisiblePaneList;

// What the panes need of the main window.
class IPaneFrame {
public:
  virtual ~IPaneFrame() = default;
  // PANE_INDEX of one of the frame's nine panes, -1 for any other widget.
  virtual int FindPaneIndex(const CDockablePaneEx* pane) const = 0;
  virtual CVisiblePaneList& GetVisiblePaneList() = 0;
  // m_fontShared: the font every pane draws with.
  virtual QFont GetSharedFont() const = 0;
  // The program's one progress dialog (m_dlgBackgroundStatus).
  virtual CDlgBackgroundStatus* GetBackgroundStatusDialog() = 0;
  // Where the panes' messages go; null: a message box.
  virtual IMessageSink* GetMessageSink() { return nullptr; }
  // The print command of a pane, forwarded to the active view (preview of the focused pane).
  virtual void OnFilePrint() {}
  virtual bool OnUpdatePrintCommands() const { return false; }
};

class CDockablePaneEx : public QDockWidget {
  Q_OBJECT
public:
  explicit CDockablePaneEx(const QString& title, QWidget* parent = nullptr);
  ~CDockablePaneEx() override;

  // The shared font changed: apply it to what the pane shows.
  virtual void OnFontChanged() = 0;
  // Least height, in pixels, that shows the caption and a useful part of the contents.
  virtual int GetMinimumHeight() const = 0;

  // Command routing: true when the pane handles the command. The update form says, through
  // enabled, whether the command is available. The base handles nothing.
  virtual bool OnCommand(int id);
  virtual bool OnUpdateCommand(int id, bool& enabled) const;

  // The main window, or null while the pane has none.
  IPaneFrame* GetPaneFrame() const;
  // The font the pane draws with: the frame's shared font, or the pane's own without a frame.
  QFont GetSharedFont() const;
  // The caption takes the shared font, as the rest of the pane does. Set on the pane itself: a
  // floating pane is a window and inherits no font from the frame.
  void UpdateCaptionFont();
  // Height of the pane's caption bar.
  int GetCaptionHeight() const;
  // The caption bar as laid out, in the pane's coordinates; empty while the pane draws none (a
  // floating pane with a native frame).
  QRect GetCaptionRect() const;
  // The keyboard focus is in this pane: its caption is drawn in the active colours.
  bool IsActivePane() const { return m_bActive; }

protected:
  // The caption's close button: hides the pane and takes it out of the visible-pane list.
  virtual void OnPressCloseButton();
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  void OnFocusChanged(QWidget* now);
  // The pane draws its caption itself (not a custom title widget, nor a native window frame).
  bool HasOwnCaption() const;
  // Makes this the focused pane, as a click inside it does: the keyboard focus goes to the pane
  // when it takes a click's focus itself, else to the first of its contents that does.
  void FocusFromCaption();

  bool m_bActive = false;
  QMetaObject::Connection m_focusConnection;
};

} // namespace zev
