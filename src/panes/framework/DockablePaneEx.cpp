#include "panes/framework/DockablePaneEx.h"

#include "panes/framework/VisiblePaneList.h"

#include <QCloseEvent>
#include <QStyle>

#include <algorithm>

namespace zev {

CDockablePaneEx::CDockablePaneEx(const QString& title, QWidget* parent) : QDockWidget(title, parent) {
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
}

CDockablePaneEx::~CDockablePaneEx() = default;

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
