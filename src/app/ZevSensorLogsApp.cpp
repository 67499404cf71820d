#include "app/ZevSensorLogsApp.h"

#include "app/AppCommandIds.h"
#include "app/DlgPreferences.h"
#include "app/MainFrame.h"
#include "app/PrintingWindow.h"
#include "app/SplashWindow.h"
#include "app/VersionInfo.h"
#include "app/ZevSensorLogsView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QMouseEvent>
#include <QPrinter>
#include <QThread>
#include <QWindow>

namespace zev {

namespace {
CZevSensorLogsApp* g_pApp = nullptr;

// Runs the event loop until the window is on screen, for at most a second.
void WaitUntilExposed(QWidget& window) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 1000) {
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isExposed()) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  QCoreApplication::processEvents();
}
} // namespace

CZevSensorLogsApp::CZevSensorLogsApp(IMessageSink* messages)
    : m_pMessages(messages != nullptr ? messages : &m_messageBoxes) {
  g_pApp = this;
}

CZevSensorLogsApp::~CZevSensorLogsApp() {
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
  DestroySplashWindow();
  // The frame (and its panes) go before the document they read.
  if (m_pDocument && m_pMainFrame) m_pDocument->RemoveObserver(m_pMainFrame->GetActiveView());
  m_pMainFrame.reset();
  m_pDocument.reset();
  if (g_pApp == this) g_pApp = nullptr;
}

CZevSensorLogsApp* CZevSensorLogsApp::Instance() { return g_pApp; }

bool CZevSensorLogsApp::InitInstance(const QStringList& arguments) {
  if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
  m_pSettings = std::make_unique<CWorkspaceSettings>();
  m_recentFiles = m_pSettings->ReadRecentFiles();

  // The time format's default is the locale's: 12-hour when its time shows AM/PM.
  LoadStartupPreferences(*m_pSettings, QLocale::system().timeFormat(QLocale::ShortFormat).toStdString(), *this);

  m_pDocument = std::make_unique<CZevSensorLogsDoc>(m_pMessages);
  m_pMainFrame = std::make_unique<CMainFrame>(*this);
  m_messageBoxes.SetParent(m_pMainFrame.get());
  m_pMainFrame->Create();
  m_pMainFrame->SetRecentFiles(m_recentFiles);
  m_pDocument->AddObserver(m_pMainFrame->GetActiveView());

  // The saved window and pane layout, as the frame is loaded.
  if (m_preferencesTLayoutSaved != 0) {
    m_pMainFrame->restoreGeometry(m_pSettings->ReadFrameGeometry());
    m_pMainFrame->restoreState(m_pSettings->ReadFrameState());
  }

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("ZEV Sensor Logs viewer"));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("log"), QStringLiteral("The sensor log (*.ZEV) to open."));
  parser.parse(arguments);
  const QStringList files = parser.positionalArguments();

  bool opened = false;
  if (!files.isEmpty()) opened = OpenDocumentFile(files.first());
  if (!opened) {
    m_pDocument->OnNewDocument();
    m_strPathName.clear();
    m_pMainFrame->UpdateTitle(QString());
    m_pMainFrame->GetActiveView()->OnInitialUpdate();
  }

  m_pMainFrame->show();
  m_pMainFrame->setAcceptDrops(true);
  if (m_preferencesTLayoutSaved == 0) {
    // The default layout sizes the frame to reach the bottom of the work area, counting its
    // title bar and borders: those are known only once the window system has put the window
    // on screen. Without them the frame's lower edge would lie below the screen.
    WaitUntilExposed(*m_pMainFrame);
    m_pMainFrame->ResetLayout();
  }
  m_pMainFrame->CollectVisiblePanes();
  m_pMainFrame->UpdateCommandUI();
  return true;
}

int CZevSensorLogsApp::ExitInstance() {
  if (m_pSettings) {
    SavePreferencesAtExit(*m_pSettings, *this);
    m_pSettings->WriteRecentFiles(m_recentFiles);
    m_pSettings->Sync();
  }
  return 0;
}

bool CZevSensorLogsApp::OpenDocumentFile(const QString& path) {
  if (!m_pDocument || !m_pMainFrame) return false;
  const QString fullPath = QFileInfo(path).absoluteFilePath();
  const std::string localPath = QFile::encodeName(fullPath).toStdString();
  if (!m_pDocument->OnOpenDocument(localPath)) {
    // A file that did not open at all leaves the previous log in place; a failure after the
    // document emptied itself must not leave its rows on screen for the panes to read.
    if (!m_pDocument->m_bLogLoaded) {
      m_strPathName.clear();
      m_pMainFrame->UpdateTitle(QString());
      m_pMainFrame->GetActiveView()->OnDocumentEmptied();
    }
    m_pMainFrame->ScheduleCommandUIUpdate();
    return false;
  }
  m_strPathName = fullPath;
  m_pMainFrame->UpdateTitle(fullPath);
  AddToRecentFileList(fullPath);
  m_pMainFrame->GetActiveView()->OnInitialUpdate();
  m_pMainFrame->ScheduleCommandUIUpdate();
  return true;
}

void CZevSensorLogsApp::OnFileNew() {
  m_pDocument->OnNewDocument();
  m_strPathName.clear();
  m_pMainFrame->UpdateTitle(QString());
  m_pMainFrame->GetActiveView()->OnDocumentEmptied();
  m_pMainFrame->GetActiveView()->OnInitialUpdate();
}

void CZevSensorLogsApp::OnFileOpen() {
  const QString path = QFileDialog::getOpenFileName(m_pMainFrame.get(), QStringLiteral("Open"), QString(),
                                                    QStringLiteral("All Files (*)"));
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void CZevSensorLogsApp::OnOpenRecentFile(int index) {
  if (index < 0 || index >= m_recentFiles.size()) return;
  const QString path = m_recentFiles[index];
  if (!OpenDocumentFile(path)) {
    const int at = m_recentFiles.indexOf(path);
    if (at >= 0) RemoveFromRecentFileList(at);
  }
}

void CZevSensorLogsApp::AddToRecentFileList(const QString& path) {
  m_recentFiles.removeAll(path);
  m_recentFiles.prepend(path);
  while (m_recentFiles.size() > kRecentFileCount) m_recentFiles.removeLast();
  m_pSettings->WriteRecentFiles(m_recentFiles);
  m_pMainFrame->SetRecentFiles(m_recentFiles);
}

void CZevSensorLogsApp::RemoveFromRecentFileList(int index) {
  m_recentFiles.removeAt(index);
  m_pSettings->WriteRecentFiles(m_recentFiles);
  m_pMainFrame->SetRecentFiles(m_recentFiles);
}

void CZevSensorLogsApp::OnPreferences() {
  CDlgPreferences dialog(m_pMainFrame.get());
  dialog.m_nTimeFormat = m_preferencesTimeFormat;
  dialog.m_strFontName = QString::fromStdString(m_preferencesFontName);
  dialog.m_nFontSize = m_preferencesFontSize;
  if (dialog.exec() != QDialog::Accepted) return;

  // The dialog's font and size are the shared font's, like the ribbon combos.
  bool fontChanged = false;
  if (!dialog.m_strFontName.isEmpty() && dialog.m_strFontName.toStdString() != m_preferencesFontName) {
    m_preferencesFontName = dialog.m_strFontName.toStdString();
    fontChanged = true;
  }
  const int size = ClampFontSize(dialog.m_nFontSize);
  if (size != m_preferencesFontSize) {
    m_preferencesFontSize = size;
    fontChanged = true;
  }
  if (fontChanged) {
    m_pMainFrame->PresetCombos();
    m_pMainFrame->UpdateFonts();
  }
  if (dialog.m_nTimeFormat != m_preferencesTimeFormat) SetTimeFormat(dialog.m_nTimeFormat);
}

void CZevSensorLogsApp::OnAppAbout() {
  if (g_pSplashWindow == nullptr) {
    GetVersionInfoLines();
    auto* splash = new CSplashWindow;
    if (!splash->ShowSplashScreen(m_pMainFrame.get())) {
      delete splash;
      return;
    }
    g_pSplashWindow = splash;
  }
  g_pSplashWindow->show();
  g_pSplashWindow->raise();
  g_pSplashWindow->update();
}

bool CZevSensorLogsApp::eventFilter(QObject* watched, QEvent* event) {
  if (g_pSplashWindow == nullptr) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // A key that is some command's shortcut would run that command before any widget sees
      // the press: taken here, so the press itself comes (and closes the window) instead.
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::NonClientAreaMouseButtonPress:
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto button = static_cast<QMouseEvent*>(event)->button();
      if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return QObject::eventFilter(watched, event);
      break;
    }
    default: return QObject::eventFilter(watched, event);
  }
  // Where the window had taken the keyboard, the main window gets it back.
  const bool wasActive = g_pSplashWindow->isActiveWindow();
  DestroySplashWindow();
  if (m_pMainFrame) {
    if (wasActive) m_pMainFrame->activateWindow();
    m_pMainFrame->update();
  }
  return true;
}

void CZevSensorLogsApp::SetTimeFormat(int format) {
  m_preferencesTimeFormat = format == 0 ? 0 : 1;
  m_pMainFrame->PresetCombos();
  m_pDocument->UpdateAllViews(nullptr, HINT_TIME_FORMAT_CHANGED);
}

QPrinter& CZevSensorLogsApp::GetPrinter() {
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_pPrinter;
}

void CZevSensorLogsApp::OnFilePrintSetup() {
  QPrinter& printer = GetPrinter();
  if (m_printSetup) {
    m_printSetup(printer);
  } else {
    AskPrintSetup(printer, m_pMainFrame.get());
  }
  // The preview was laid out for the printer as it was.
  if (m_pMainFrame && m_pMainFrame->IsPrintPreviewOpen()) {
    m_pMainFrame->ClosePrintPreview();
    m_pMainFrame->StartPrintPreview();
  }
}

bool CZevSensorLogsApp::OnCommand(int id) {
  if (id == ID_FILE_PRINT_SETUP || id == ID_PREVIEW_PRINT_SETUP) {
    OnFilePrintSetup();
  } else if (id == ID_FILE_NEW) {
    OnFileNew();
  } else if (id == ID_FILE_OPEN) {
    OnFileOpen();
  } else if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
    OnOpenRecentFile(id - ID_FILE_MRU_FILE1);
  } else if (id == ID_PREFERENCES) {
    OnPreferences();
  } else if (id == ID_APP_ABOUT) {
    OnAppAbout();
  } else if (id == ID_APP_EXIT) {
    m_pMainFrame->close();
  } else {
    return false;
  }
  return true;
}

bool CZevSensorLogsApp::OnUpdateCommand(int id, RibbonCommandState& state) const {
  if (id == ID_FILE_NEW || id == ID_FILE_OPEN || id == ID_PREFERENCES || id == ID_APP_ABOUT || id == ID_APP_EXIT ||
      id == ID_FILE_PRINT_SETUP || id == ID_PREVIEW_PRINT_SETUP) {
    state.enabled = true;
  } else if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
    state.enabled = id - ID_FILE_MRU_FILE1 < m_recentFiles.size();
  } else {
    return false;
  }
  return true;
}

} // namespace zev
