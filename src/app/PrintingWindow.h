// The small modal "Printing" window shown while a printout goes to the printer: the document, the
// printer, the page being printed, and Cancel. Also the print dialog that picks the printer and
// the range, and the Print Setup dialog.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QDialog>

#include "app/PrintPage.h"

class QLabel;
class QPrinter;

namespace zev {

class CPrintingWindow final : public QDialog {
  Q_OBJECT
public:
  CPrintingWindow(const QString& document, const QString& printer, QWidget* parent);
  void SetPage(int page);
  bool IsCancelled() const { return m_bCancelled; }
  QString GetPageText() const;
  // Cancel (the button, Escape): the job ends after the page being printed.
  void reject() override;

private:
  QLabel* m_pPage;
  bool m_bCancelled = false;
};

// The print dialog on printer offering pages 1 .. maxPage; false when cancelled. The chosen
// range lands in from and to (all pages: 1 .. maxPage).
bool AskPrintRange(QPrinter& printer, int maxPage, int& from, int& to, QWidget* parent);

// Print Setup: the printer and, through its properties, the paper and orientation, kept on
// printer; false when cancelled.
bool AskPrintSetup(QPrinter& printer, QWidget* parent);

// Prints pages from .. to. A job that takes more than showAfterMs shows the Printing window
// (modal) until it ends; its Cancel ends the job after the page being printed.
PrintResult PrintWithProgress(CPrintout& printout, const PrintTarget& target, int from, int to, QWidget* parent,
                              int showAfterMs = 400);
PrintResult PrintWithProgress(CPrintout& printout, QPrinter& printer, int from, int to, QWidget* parent,
                              int showAfterMs = 400);

} // namespace zev
