#include "panes/framework/ExportPathDialog.h"

#include <QFileDialog>

namespace zev {

QString AskCsvExportPath(QWidget* parent, const QString& title, const QString& fileName) {
  QFileDialog dialog(parent, title, QString(), QStringLiteral("CSV Files (*.csv);;All Files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

} // namespace zev
