// The ZevSensorLogs viewer: opens the sensor log named on the command line, if any.
#include "app/ZevSensorLogsApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ZEV"));
  QApplication::setApplicationName(QStringLiteral("ZevSensorLogs"));
  QApplication::setDesktopFileName(QStringLiteral("ZevSensorLogs"));

  zev::CZevSensorLogsApp app;
  if (!app.InitInstance(QApplication::arguments())) return 1;
  const int result = QApplication::exec();
  const int exitCode = app.ExitInstance();
  return result != 0 ? result : exitCode;
}
