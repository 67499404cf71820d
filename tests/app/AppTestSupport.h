// What the application's widget tests share: settings in a temporary location, a small sample log
// written with the project's log builder, and starting / restarting the whole program in-process.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_MOC_RUN
#include "app/MainFrame.h"
#include "app/ZevSensorLogsApp.h"
#include "app/ZevSensorLogsView.h"
#include "panes/framework/ListControlVirtualPane.h"
#include "panes/views/PaneSensorGraph.h"
#include "support/RecordingMessageSink.h"
#include "support/SampleLog.h"

#include <memory>
#endif

namespace zev::testing {

inline QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// The rectangle of a widget in the coordinates of one of its ancestors (the frame, a dialog).
inline QRect InFrame(const QWidget* frame, const QWidget* widget) {
  return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
}

// Every QSettings of the test process reads and writes under a fresh temporary directory.
inline void UseTemporarySettings(const QTemporaryDir& dir) {
  QStandardPaths::setTestModeEnabled(true);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

inline void ClearSettings() {
  QSettings settings(QStringLiteral("ZEV"), QStringLiteral("ZevSensorLogs"));
  settings.clear();
  settings.sync();
}

// Three channels of every sensor kind the sample makes, two days: every pane has rows.
inline TempFile WriteSmallSample() {
  SampleLogOptions options;
  options.channels = 3;
  options.days = 2;
  return MakeSampleLog(options).WriteTemp();
}

// Rows of a history of the document: every entry but the closing one.
template <typename Times>
int HistoryRowCount(const Times& times) {
  return times.empty() ? 0 : static_cast<int>(times.size()) - 1;
}

class RunningApp {
public:
  // Starts the program as `ZevSensorLogs [log]` and waits until its window is shown and active.
  explicit RunningApp(const QString& log = QString()) : m_app(std::make_unique<CZevSensorLogsApp>(&messages)) {
    QStringList args{QStringLiteral("ZevSensorLogs")};
    if (!log.isEmpty()) args << log;
    started = m_app->InitInstance(args);
    if (started) {
      Frame()->activateWindow();
      (void)QTest::qWaitForWindowExposed(Frame());
      (void)QTest::qWaitForWindowActive(Frame());
      QCoreApplication::processEvents();
    }
  }
  ~RunningApp() { Quit(); }

  // A normal exit: the window closes (saving its layout), then the preferences are written.
  void Quit() {
    if (!m_app) return;
    if (Frame() != nullptr) Frame()->close();
    m_app->ExitInstance();
    m_app.reset();
  }

  CZevSensorLogsApp& App() { return *m_app; }
  CMainFrame* Frame() { return m_app->GetMainFrame(); }
  CZevSensorLogsView* View() { return Frame()->GetActiveView(); }
  CZevSensorLogsDoc& Doc() { return m_app->GetDocument(); }
  CListControlVirtualPane* List(int pane) { return Frame()->GetListPane(pane); }
  CPaneSensorGraph* Graph() { return Frame()->GetGraphPane(); }

  RecordingMessageSink messages;
  bool started = false;

private:
  std::unique_ptr<CZevSensorLogsApp> m_app;
};

} // namespace zev::testing
