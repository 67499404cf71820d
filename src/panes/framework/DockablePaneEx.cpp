#include "panes/framework/DockablePaneEx.h"

#include "panes/framework/VisiblePaneList.h"

#include <QApplication>
#include <QCloseEvent>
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

void CDockablePaneEx::paintEvent(QPaintEvent* event) {
  QDockWidget::paintEvent(event);
  // Only a caption the pane draws itself: a custom one draws its own, and the window manager
  // draws that of a floating pane with a native frame.
  const bool ownCaption = titleBarWidget() == nullptr && (!isFloating() || windowFlags().testFlag(Qt::FramelessWindowHint));
  if (!m_bActive || !ownCaption) return;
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

int CDockablePaneEx::GetCaptionHeight() const {
  if (const QWidget* bar = titleBarWidget()) return bar->sizeHint().height();
  const int margin = style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this);
  const int button = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  return std::max(fontMetrics().height(), button) + 2 * margin;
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
