/*
 * Asks for a CSV path in a loop. Each accepted path is classified by CheckExportTarget, and only
 * an existing file, or a new one the user agrees to create, ends the loop. A missing folder or a
 * refused creation reopens the dialog, and cancelling returns an empty string.
 */
#include "panes/framework/ExportPathDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace zev {

ExportTarget CheckExportTarget(const QString& path) {
  const QFileInfo info(path);
  // isSymLink also catches a dangling link, for which exists() is false because it follows the
  // link.
  if (info.exists() || info.isSymLink()) return ExportTarget::Existing;
  if (!info.absoluteDir().exists()) return ExportTarget::MissingFolder;
  return ExportTarget::New;
}

QString AskCsvExportPath(QWidget* parent, const QString& title, const QString& fileName) {
  QFileDialog dialog(parent, title, QString(), QStringLiteral("CSV Files (*.csv);;All Files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(fileName);
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return {};
    // Native separators are used only in the warning text; the returned path keeps Qt's form.
    const QString shown = QDir::toNativeSeparators(path);
    switch (CheckExportTarget(path)) {
      case ExportTarget::Existing: return path;
      case ExportTarget::New:
        // The question names just the file, not its folder.
        if (QMessageBox::question(&dialog, title, QStringLiteral("%1 does not exist.\nDo you want to create it?").arg(QFileInfo(path).fileName()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
          return path;
        break;
      case ExportTarget::MissingFolder:
        QMessageBox::warning(&dialog, title,
                             QStringLiteral("%1\nThe folder does not exist.\nCheck the path and try again.").arg(shown));
        break;
    }
    // Back to the dialog, the name as the user typed it.
    dialog.selectFile(path);
  }
}

} // namespace zev
