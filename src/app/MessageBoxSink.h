// Shows the document's and the panes' messages in a message box, always on the user-interface
// thread: a call there returns when the user has dismissed the box; a call from a worker thread
// only queues the box and returns at once.
#pragma once

#include "document/ZevSensorLogsDoc.h"

class QWidget;

namespace zev {

class CMessageBoxSink final : public IMessageSink {
public:
  // parent: the window the boxes belong to (may be null, may change later).
  void SetParent(QWidget* parent) { m_pParent = parent; }
  void ShowMessage(const std::string& textUtf8, Icon icon) override;

private:
  QWidget* m_pParent = nullptr;
};

} // namespace zev
