// The save dialog of every "Export to Excel": a CSV file name proposed, the default extension
// csv added to a name without one, a question before an existing file is overwritten and before
// a new one is created, and a path whose folder does not exist sent back to the dialog.
#pragma once

#include <QString>

class QWidget;

namespace zev {

// What a chosen path names.
enum class ExportTarget {
  Existing,       // a file (or a link) already there: the dialog has asked before replacing it
  New,            // a file to be created in a folder that exists
  MissingFolder,  // its folder does not exist
};
ExportTarget CheckExportTarget(const QString& path);

// The chosen path, or empty when the user cancelled.
QString AskCsvExportPath(QWidget* parent, const QString& title, const QString& fileName);

} // namespace zev
