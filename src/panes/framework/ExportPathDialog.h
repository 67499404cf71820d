// The save dialog of every "Export to Excel": a CSV file name proposed, the default extension
// csv added to a name without one, and a question before an existing file is overwritten.
#pragma once

#include <QString>

class QWidget;

namespace zev {

// The chosen path, or empty when the user cancelled.
QString AskCsvExportPath(QWidget* parent, const QString& title, const QString& fileName);

} // namespace zev
