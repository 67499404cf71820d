// Where an export may write: the readings pane on a real document, exporting through the progress
// dialog to targets that must be refused at once (a FIFO, a socket, the open log under any of its
// names) or that vanish while the export runs. Each ends with the message or the dialog's final
// text, and the target and the log are left as they should be.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#ifndef Q_MOC_RUN
#include "SyntheticListPane.h"  // the test main window with the progress dialog and a message sink

#include "document/Texts.h"
#include "support/FileTargets.h"
#include "support/TempFile.h"
#include "document/ZevSensorLogsDoc.h"
#include "panes/views/PaneSensorTable.h"
#include "support/LogBuilder.h"
#include "support/LogRecords.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#endif

using namespace zev;
using namespace zev::testing;
namespace fs = std::filesystem;

class ExportTargetsTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TempFile> log;
  std::unique_ptr<CZevSensorLogsDoc> doc;
  std::unique_ptr<CTestPaneFrame> frame;
  CPaneSensorTable* table = nullptr;

  CMillisecondTime At(int64_t seconds) const { return doc->Log().m_timeRecordStart + seconds * 1000; }

private slots:
  void init() {
    LogBuilder builder;
    builder.Duration(300)
        .Channels({0})
        .Configuration(0, 0, OxygenConfiguration())
        .Event(0, 1, kEventOk)
        .Readings(0, [](uint32_t s) { return int32_t(20'000 + s); });
    log = std::make_unique<TempFile>(builder.WriteTemp());
    doc = std::make_unique<CZevSensorLogsDoc>();
    QVERIFY(doc->OnOpenDocument(log->path()));
    frame = std::make_unique<CTestPaneFrame>();
    table = new CPaneSensorTable(frame.get());
    frame->addDockWidget(Qt::LeftDockWidgetArea, table);
    table->AttachDocument(*doc, [] { return kTimeFormat24Hour; });
    QVERIFY(table->Create());
    frame->resize(900, 700);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    table->OnDocumentUpdate(HINT_INITIAL_UPDATE);
  }

  void cleanup() {
    frame.reset();
    doc.reset();
    log.reset();
  }

  void refusedAndVanishingTargets() {
    const char* const kFailedToOpen = "Failed to open %s.";
    const char* const kOpenLog = "%s is the open log file. Choose another file name.";
    const std::string logPath = log->path();
    const std::string logName = fs::path(logPath).filename().string();
    using MakeTarget = std::function<std::string(const fs::path& dir, HeldFds& held)>;
    using Left = std::function<bool(const std::string& target, const fs::path& dir, HeldFds& held)>;
    struct Case {
      const char* name;
      int rows;                   // seconds of the display window: the rows exported
      MakeTarget make;            // makes the target; its path
      bool removeFolderAfterStart;
      const char* message;        // shown instead of starting ("%s": the path); null: it starts
      int endState;
      const char* endText;        // the dialog's left text at the end; null: hidden
      Left left;                  // what the target is afterwards
    };
    const Case cases[] = {
        {"folder removed while the export runs", 1'000'000,
         [](const fs::path& dir, HeldFds&) {
           fs::create_directory(dir / "sub");
           return (dir / "sub" / "out.csv").string();
         },
         true, nullptr, BACKGROUND_STATE_FAILED, "Failed - The file was deleted before the export finished",
         [](const std::string&, const fs::path& dir, HeldFds&) { return !fs::exists(dir / "sub"); }},
        {"FIFO without a reader", 7'200, [](const fs::path& dir, HeldFds&) { return MakeFifo(dir / "pipe.csv"); },
         false, kFailedToOpen, BACKGROUND_STATE_IDLE, nullptr,
         [](const std::string& target, const fs::path&, HeldFds&) { return IsType(target, S_IFIFO); }},
        {"FIFO with a reader", 7'200,
         [](const fs::path& dir, HeldFds& held) { return MakeFifoWithReader(dir / "pipe.csv", held); }, false,
         kFailedToOpen, BACKGROUND_STATE_IDLE, nullptr,
         [](const std::string& target, const fs::path&, HeldFds& held) { return FifoReaderSeesNothing(target, held); }},
        {"socket", 7'200,
         [](const fs::path& dir, HeldFds& held) { return MakeListeningSocket(dir / "socket.csv", held); }, false,
         kFailedToOpen, BACKGROUND_STATE_IDLE, nullptr,
         [](const std::string& target, const fs::path&, HeldFds&) { return IsType(target, S_IFSOCK); }},
        {"the open log", 7'200, [&](const fs::path&, HeldFds&) { return logPath; }, false, kOpenLog,
         BACKGROUND_STATE_IDLE, nullptr, nullptr},
        {"the open log by another path", 7'200,
         [&](const fs::path& dir, HeldFds&) { return (dir / ".." / logName).string(); }, false, kOpenLog,
         BACKGROUND_STATE_IDLE, nullptr, nullptr},
        {"a hard link to the open log", 7'200,
         [&](const fs::path& dir, HeldFds&) {
           fs::create_hard_link(logPath, dir / "link.csv");
           return (dir / "link.csv").string();
         },
         false, kOpenLog, BACKGROUND_STATE_IDLE, nullptr, nullptr},
        {"a symbolic link to the open log", 7'200,
         [&](const fs::path& dir, HeldFds&) {
           fs::create_symlink(logPath, dir / "symlink.csv");
           return (dir / "symlink.csv").string();
         },
         false, kOpenLog, BACKGROUND_STATE_IDLE, nullptr, nullptr},
        // The same bytes in another file are no log of the document's: overwritten as asked.
        {"a copy of the open log", 7'200,
         [&](const fs::path& dir, HeldFds&) {
           fs::copy_file(logPath, dir / "copy.ZEV");
           return (dir / "copy.ZEV").string();
         },
         false, nullptr, BACKGROUND_STATE_FINISHED, "Finished - 7,200 lines",
         [](const std::string& target, const fs::path&, HeldFds&) {
           const std::string text = ReadFile(target);
           // Emptied first: no byte of the log's (its header holds zeros) is left behind the rows.
           return text.rfind("Time,Reading,Event,Gas\r\n", 0) == 0 &&
                  std::count(text.begin(), text.end(), '\n') == 7'201 && text.find('\0') == std::string::npos;
         }},
    };

    // The log is not even opened for writing: a watcher sees no write end of it.
    const LogWatch logWatch(logPath);
    QVERIFY(logWatch.IsWatching());
    for (const Case& c : cases) {
      const QByteArray name = c.name;
      const CaseFolder folder(fs::path(logPath).parent_path() / (logName + ".targets"));
      const fs::path& dir = folder.path;
      HeldFds held;
      const std::string target = c.make(dir, held);
      doc->SetDisplayWindow(At(0), At(c.rows - 1), At(0));
      table->OnDocumentUpdate(HINT_DISPLAY_WINDOW_CHANGED);
      QCOMPARE(table->GetRowCount(), c.rows);
      frame->messages.messages.clear();

      QElapsedTimer timer;
      timer.start();
      const bool started = table->ExportToCsv(QString::fromStdString(target));
      QVERIFY2(timer.elapsed() < 5000, name);  // the window never waits on the target
      if (c.removeFolderAfterStart) fs::remove_all(dir / "sub");
      QVERIFY2(started == (c.message == nullptr), name);
      const std::vector<std::string> messages =
          c.message != nullptr ? std::vector<std::string>{WithPath(c.message, target)} : std::vector<std::string>{};
      QVERIFY2(frame->messages.Texts() == messages, name);
      QTRY_VERIFY2_WITH_TIMEOUT(!frame->dialog.IsJobRunning(), name, 120000);
      QVERIFY2(frame->dialog.GetState() == c.endState, name);
      if (c.endText != nullptr) {
        QVERIFY2(frame->dialog.isVisible(), name);
        QCOMPARE(frame->dialog.GetLeftText()->text(), QString::fromUtf8(c.endText));
        QCOMPARE(frame->dialog.GetButton()->text(), QStringLiteral("OK"));
        frame->dialog.GetButton()->click();
      }
      QVERIFY2(!frame->dialog.isVisible(), name);

      if (c.left) QVERIFY2(c.left(target, dir, held), name);
      // The log is never written: the same bytes and the same modification time.
      QVERIFY2(logWatch.Untouched(), name);
    }
  }

  // An open that fails once the document has emptied itself leaves the pane's rows, which come
  // from the previous log: that log's file is still no target, and neither is the failed one.
  void rowsOfAnEarlierLogAfterAFailedOpen() {
    const std::string logPath = log->path();
    const std::string logBytes = ReadFile(logPath);
    doc->SetDisplayWindow(At(0), At(99), At(0));
    table->OnDocumentUpdate(HINT_DISPLAY_WINDOW_CHANGED);
    QCOMPARE(table->GetRowCount(), 100);

    LogBuilder broken;
    broken.Duration(300).Channels({0}).Configuration(0, 0, OxygenConfiguration()).Event(0, 1, kEventOk);
    broken.TruncateAt(broken.Build().size() - 10);
    const TempFile failed = broken.WriteTemp();
    QVERIFY(!doc->OnOpenDocument(failed.path()));
    QVERIFY(!doc->m_bLogLoaded);  // it had emptied itself
    QCOMPARE(table->GetRowCount(), 100);

    for (const std::string& target : {logPath, failed.path()}) {
      frame->messages.messages.clear();
      QVERIFY(!table->ExportToCsv(QString::fromStdString(target)));
      QCOMPARE(frame->messages.Texts(),
               std::vector<std::string>{target + " is the open log file. Choose another file name."});
      QVERIFY(!frame->dialog.IsJobRunning());
    }
    QVERIFY(ReadFile(logPath) == logBytes);
  }
};

QTEST_MAIN(ExportTargetsTest)
#include "export_targets_qtest.moc"
