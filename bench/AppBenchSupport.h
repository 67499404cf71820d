// What the whole-program benchmarks share: settings in a temporary directory, and the logs to
// measure (always the default sample log, as scripts/run.sh opens it; then a log named on the
// command line or in ZEV_BENCH_LOG, where scripts/bench.sh passes its large log).
#pragma once

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "support/SampleLog.h"

namespace zev::bench {

class AppBenchEnvironment {
public:
  AppBenchEnvironment() : m_sample(testing::MakeSampleLog({}).WriteTemp()) {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
  }
  QStringList Logs() const {
    QStringList logs{QString::fromStdString(m_sample.path())};
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
      logs << args[1];
    else if (!qEnvironmentVariableIsEmpty("ZEV_BENCH_LOG"))
      logs << qEnvironmentVariable("ZEV_BENCH_LOG");
    return logs;
  }

private:
  QTemporaryDir m_settingsDir;
  testing::TempFile m_sample;
};

} // namespace zev::bench
