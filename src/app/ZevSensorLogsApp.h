// The application object: the user preferences, the start-up sequence that builds the document,
// the main frame and the view, the open / recent-file / preferences commands, and the write-back
// of the preferences at a normal exit.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/AppSettings.h"
#include "app/MessageBoxSink.h"
#include "app/Preferences.h"
#include "app/RibbonBar.h"
#include "document/ZevSensorLogsDoc.h"


#include <functional>
#include <memory>

class QPrinter;

namespace zev {

class CMainFrame;

class CZevSensorLogsApp final : public QObject, public CUserPreferences {
  Q_OBJECT
public:
  // messages: where the document's and the panes' messages go; null shows message boxes.
  explicit CZevSensorLogsApp(IMessageSink* messages = nullptr);
  ~CZevSensorLogsApp() override;

  // The one application object while it exists (theApp), else null.
  static CZevSensorLogsApp* Instance();

  // Start-up: settings and recent files, the preferences, the document, frame and view, the log
  // named among the arguments (arguments[0] is the program), the window shown, the default layout
  // on the first run, the visible-pane list. False when the program cannot start.
  bool InitInstance(const QStringList& arguments);
  // A normal exit: the preferences written back. Returns the exit code.
  int ExitInstance();

  CZevSensorLogsDoc& GetDocument() { return *m_pDocument; }
  const CZevSensorLogsDoc& GetDocument() const { return *m_pDocument; }
  CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  IMessageSink* GetMessageSink() const { return m_pMessages; }
  CWorkspaceSettings& GetSettings() { return *m_pSettings; }
  const QString& GetPathName() const { return m_strPathName; }
  const QStringList& GetRecentFiles() const { return m_recentFiles; }

  // Opens a log: on success the view's initial update; on a failure after the document emptied
  // itself, the view and panes are cleared. The document reports every failure itself.
  bool OpenDocumentFile(const QString& path);
  void OnFileNew();
  void OnFileOpen();
  void OnOpenRecentFile(int index);
  void OnPreferences();
  // About: the About window, made (with the texts read afresh) when none is shown, else the one
  // shown brought up again. It stays until the next key or mouse-button press.
  void OnAppAbout();
  // Changes the time format (0 12-hour, 1 24-hour) and tells every view, also when unchanged.
  void SetTimeFormat(int format);

  // The program's one printer: what Print Setup chooses, kept for the rest of the run.
  QPrinter& GetPrinter();
  // Print Setup: the printer, its paper and orientation; an open preview is then opened anew for
  // the printer, also after Cancel.
  void OnFilePrintSetup();
  // The Print Setup dialog; false when cancelled. Replaceable (tests change the printer without
  // a dialog).
  using PrintSetupHook = std::function<bool(QPrinter& printer)>;
  void SetPrintSetupHook(PrintSetupHook hook) { m_printSetup = std::move(hook); }

  bool OnCommand(int id);
  bool OnUpdateCommand(int id, RibbonCommandState& state) const;

protected:
  // While the About window is shown, the first key or mouse-button press anywhere in the program
  // closes it and goes no further. Installed on the application object.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void AddToRecentFileList(const QString& path);
  void RemoveFromRecentFileList(int index);

  IMessageSink* m_pMessages;
  CMessageBoxSink m_messageBoxes;
  std::unique_ptr<CWorkspaceSettings> m_pSettings;
  std::unique_ptr<CZevSensorLogsDoc> m_pDocument;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  QString m_strPathName;
  QStringList m_recentFiles;
  std::unique_ptr<QPrinter> m_pPrinter;
  PrintSetupHook m_printSetup;
};

} // namespace zev
