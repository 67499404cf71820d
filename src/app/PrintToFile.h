// A printout written to the file the print dialog named ("Print to File (PDF)"). The file is
// opened, written and closed through CExportFile, as exports are: the open log (under any name
// or link), a FIFO or a socket is refused before anything is written, the program never waits on
// the target, every failed write is reported with its reason, and a file deleted while it was
// written is no success.
//
// Each job has a PDF writer of its own over that file, set up from the printer the dialog chose
// (paper, orientation, margins, resolution, title, creator, page order). The printer is never
// drawn on for a file: Qt's PDF engine keeps a failed write's state in the printer, which would
// leave every later PDF of the run empty.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QString>

#include "document/LogReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace zev {

class CPrintout;

// True when a job on printer writes a file rather than going to a print queue.
bool PrintsToFile(const QPrinter& printer);

// Lays the printout out for the file's PDF writer and prints pages from .. to into the printer's
// output file, with the Printing window as for a printer. `logs` are the files never written.
// Returns the message for the user: "" when the job was printed or cancelled (or had no pages),
// else the refusal ("Failed to open %s.", "%s is the open log file. Choose another file name."),
// the failed write ("Failed to write %s." and the reason) or "Failed to start print job.".
std::string PrintToFile(const QPrinter& printer, const std::vector<std::optional<FileIdentity>>& logs,
                        const std::function<std::unique_ptr<CPrintout>(const QPaintDevice&)>& layOut, int from,
                        int to, QWidget* parent);

} // namespace zev
