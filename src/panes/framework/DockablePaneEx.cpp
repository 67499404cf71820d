#include "panes/framework/DockablePaneEx.h"

#include "panes/framework/VisiblePaneList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionDockWidget>

#include <algorithm>

namespace zev {

CDockablePaneEx::CDockablePaneEx(const QString& title, QWidget* parent) : QDockWidget(title, parent) {
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  // The pane that holds the focus shows it in its caption, as the active pane.
  m_focusConnection =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

void CDockablePaneEx::OnFocusChanged(QWidget* now) {
  const bool active = now != nullptr && (now == this || isAncestorOf(now));
  if (active == m_bActive) return;
  m_bActive = active;
  update();
}

bool CDockablePaneEx::HasOwnCaption() const {
  // A custom caption draws its own, and the window manager draws that of a floating pane with a
  // native frame.
  return titleBarWidget() == nullptr && (!isFloating() || windowFlags().testFlag(Qt::FramelessWindowHint));
}

void CDockablePaneEx::paintEvent(QPaintEvent* event) {
  QDockWidget::paintEvent(event);
  if (!m_bActive || !HasOwnCaption()) return;
  QStyleOptionDockWidget option;
  initStyleOption(&option);
  if (option.rect.isEmpty()) return;
  option.palette.setColor(QPalette::Window, option.palette.color(QPalette::Active, QPalette::Highlight));
  option.palette.setColor(QPalette::WindowText, option.palette.color(QPalette::Active, QPalette::HighlightedText));
  option.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::Active, QPalette::HighlightedText));
  option.palette.setColor(QPalette::Text, option.palette.color(QPalette::Active, QPalette::HighlightedText));
  QPainter painter(this);
  painter.fillRect(option.rect, option.palette.color(QPalette::Window));
  style()->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, this);
}

CDockablePaneEx::~CDockablePaneEx() {
  // The focus moves while the pane's widgets go away: no report may reach a pane being destroyed.
  disconnect(m_focusConnection);
}

bool CDockablePaneEx::OnCommand(int id) {
  (void)id;
  return false;
}

bool CDockablePaneEx::OnUpdateCommand(int id, bool& enabled) const {
  (void)id;
  (void)enabled;
  return false;
}

IPaneFrame* CDockablePaneEx::GetPaneFrame() const {
  for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* frame = dynamic_cast<IPaneFrame*>(w)) return frame;
  }
  return nullptr;
}

QFont CDockablePaneEx::GetSharedFont() const {
  const IPaneFrame* frame = GetPaneFrame();
  return frame != nullptr ? frame->GetSharedFont() : font();
}

void CDockablePaneEx::UpdateCaptionFont() {
  if (GetPaneFrame() != nullptr) setFont(GetSharedFont());
}

int CDockablePaneEx::GetCaptionHeight() const {
  if (const QWidget* bar = titleBarWidget()) return bar->sizeHint().height();
  const int margin = style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this);
  const int button = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  return std::max(fontMetrics().height(), button) + 2 * margin;
}

QRect CDockablePaneEx::GetCaptionRect() const {
  if (const QWidget* bar = titleBarWidget()) return bar->geometry();
  if (!HasOwnCaption()) return QRect();
  QStyleOptionDockWidget option;
  initStyleOption(&option);
  return option.rect;
}

void CDockablePaneEx::FocusFromCaption() {
  const QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && (focus == this || isAncestorOf(focus))) return;
  // The pane takes a click's focus itself (a list pane passes it on to its list), or the first of
  // its contents that takes one does (the graph).
  QWidget* target = this;
  if (!(focusPolicy() & Qt::ClickFocus) && widget() != nullptr) {
    QWidget* content = widget();
    QWidget* w = content;
    do {
      if ((w->focusPolicy() & Qt::ClickFocus) && w->isEnabled() && w->isVisibleTo(this)) {
        target = w;
        break;
      }
      w = w->nextInFocusChain();
    } while (w != content && content->isAncestorOf(w));
  }
  // A floating pane is a window of its own: it becomes the active one, as a click inside it makes it.
  if (QWidget* owner = window(); !owner->isActiveWindow()) owner->activateWindow();
  target->setFocus(Qt::MouseFocusReason);
}

bool CDockablePaneEx::event(QEvent* event) {
  // The dock widget takes a press on its caption to start a drag, and no focus goes anywhere;
  // here the press also makes the pane the focused one, whichever button it was (as inside).
  if (event->type() == QEvent::MouseButtonPress &&
      GetCaptionRect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
    FocusFromCaption();
  return QDockWidget::event(event);
}

void CDockablePaneEx::OnPressCloseButton() {
  IPaneFrame* frame = GetPaneFrame();
  if (frame == nullptr) return;
  const int index = frame->FindPaneIndex(this);
  if (index >= 0) frame->GetVisiblePaneList().Remove(index);
}

void CDockablePaneEx::closeEvent(QCloseEvent* event) {
  QDockWidget::closeEvent(event);
  if (event->isAccepted()) OnPressCloseButton();
}

} // namespace zev
