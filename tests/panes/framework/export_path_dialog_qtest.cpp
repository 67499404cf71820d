// The export save dialog driven as a user would: the proposed name and filter, the default
// extension, the questions before creating a new file and before replacing an existing one, and
// a path whose folder does not exist sent back to the dialog.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#ifndef Q_MOC_RUN
#include "panes/framework/ExportPathDialog.h"

#include <deque>
#include <functional>
#endif

using namespace zev;

namespace {

// Answers the modal windows as they come up, one step each; the texts seen are recorded.
class ModalScript {
public:
  using Step = std::function<void(QWidget* modal)>;
  explicit ModalScript(std::deque<Step> steps) : m_steps(std::move(steps)) {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
  }
  bool Done() const { return m_steps.empty(); }

private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == m_last || !modal->isVisible() || m_steps.empty()) return;
    m_last = modal;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(modal);
  }

  std::deque<Step> m_steps;
  QTimer m_timer;
  QPointer<QWidget> m_last;
};

// A step for the file dialog: the name typed, then Save.
ModalScript::Step Save(const QString& name, QStringList* seen = nullptr) {
  return [name, seen](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) qFatal("expected the file dialog");
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (seen != nullptr) *seen << dialog->windowTitle() << edit->text() << dialog->nameFilters().join(u';');
    edit->setText(name);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  };
}

ModalScript::Step Cancel() {
  return [](QWidget* modal) {
    if (qobject_cast<QFileDialog*>(modal) == nullptr) qFatal("expected the file dialog");
    QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
  };
}

// A step for a message box: its text recorded, then the button pressed.
ModalScript::Step Answer(QMessageBox::StandardButton button, QStringList* texts) {
  return [button, texts](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) qFatal("expected a message box");
    *texts << box->text();
    QMetaObject::invokeMethod(box->button(button), &QAbstractButton::click, Qt::QueuedConnection);
  };
}

} // namespace

class ExportPathDialogTest : public QObject {
  Q_OBJECT

private slots:
  void targetsByWhatTheyName() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("old.csv")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QCOMPARE(CheckExportTarget(existing.fileName()), ExportTarget::Existing);
    QCOMPARE(CheckExportTarget(dir.filePath(QStringLiteral("new.csv"))), ExportTarget::New);
    QCOMPARE(CheckExportTarget(dir.filePath(QStringLiteral("missing/new.csv"))), ExportTarget::MissingFolder);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("dangling.csv"))));
    QCOMPARE(CheckExportTarget(dir.filePath(QStringLiteral("dangling.csv"))), ExportTarget::Existing);
  }

  void newFileAskedBeforeItIsCreated() {
    QTemporaryDir dir;
    const QString title = QStringLiteral("Export Sensor List To Excel");
    QStringList seen, texts;
    // Declined once: back in the dialog; accepted the second time.
    ModalScript script({Save(dir.filePath(QStringLiteral("list")), &seen), Answer(QMessageBox::No, &texts),
                        Save(dir.filePath(QStringLiteral("list"))), Answer(QMessageBox::Yes, &texts)});
    const QString path = AskCsvExportPath(nullptr, title, QStringLiteral("Channel Sensor List.csv"));
    QVERIFY(script.Done());
    QCOMPARE(path, dir.filePath(QStringLiteral("list.csv")));  // the default extension added
    QCOMPARE(seen, (QStringList{title, QStringLiteral("Channel Sensor List.csv"),
                                QStringLiteral("CSV Files (*.csv);All Files (*)")}));
    const QString question = QStringLiteral("list.csv does not exist.\nDo you want to create it?");
    QCOMPARE(texts, (QStringList{question, question}));
    QVERIFY(!QFile::exists(path));  // the dialog creates nothing
  }

  void existingFileAskedOnlyBeforeItIsReplaced() {
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("old.csv")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QStringList texts;
    ModalScript script({Save(existing.fileName()), Answer(QMessageBox::Yes, &texts)});
    QCOMPARE(AskCsvExportPath(nullptr, QStringLiteral("Export"), QStringLiteral("x.csv")), existing.fileName());
    QVERIFY(script.Done());
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(QStringLiteral("already exists")), qPrintable(texts[0]));
  }

  void missingFolderSentBackToTheDialog() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/out.csv"));
    QStringList texts;
    ModalScript script({Save(path), Answer(QMessageBox::Ok, &texts), Cancel()});
    QCOMPARE(AskCsvExportPath(nullptr, QStringLiteral("Export"), QStringLiteral("x.csv")), QString());
    QVERIFY(script.Done());
    QCOMPARE(texts, QStringList{QDir::toNativeSeparators(path) + "\nThe folder does not exist.\nCheck the path and try again."});
  }
};

QTEST_MAIN(ExportPathDialogTest)
#include "export_path_dialog_qtest.moc"
