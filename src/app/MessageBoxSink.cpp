#include "app/MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace zev {

void CMessageBoxSink::ShowMessage(const std::string& textUtf8, Icon icon) {
  QString text = QString::fromUtf8(textUtf8.data(), static_cast<qsizetype>(textUtf8.size()));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QMessageBox::Icon boxIcon = icon == Icon::Stop          ? QMessageBox::Critical
                                    : icon == Icon::Exclamation ? QMessageBox::Warning
                                                                : QMessageBox::Information;
  QWidget* parent = m_pParent;
  auto show = [parent, text, boxIcon] {
    QMessageBox box(boxIcon, QStringLiteral("ZevSensorLogs"), text, QMessageBox::Ok, parent);
    box.exec();
  };
  if (QThread::currentThread() == qApp->thread()) {
    show();
  } else {
    // Never wait for the user from a worker: the user-interface thread may itself be waiting for
    // that worker to finish (closing the program joins it).
    QMetaObject::invokeMethod(qApp, show, Qt::QueuedConnection);
  }
}

} // namespace zev
