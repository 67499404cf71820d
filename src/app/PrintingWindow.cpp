#include "app/PrintingWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace zev {

CPrintingWindow::CPrintingWindow(const QString& document, const QString& printer, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("PrintingWindow"));
  setWindowTitle(QStringLiteral("Printing"));
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(document, this));
  if (!printer.isEmpty()) layout->addWidget(new QLabel(QStringLiteral("on %1").arg(printer), this));
  m_pPage = new QLabel(this);
  m_pPage->setObjectName(QStringLiteral("PrintingPage"));
  layout->addWidget(m_pPage);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPrintingWindow::reject);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
}

void CPrintingWindow::SetPage(int page) { m_pPage->setText(QStringLiteral("Page %1").arg(page)); }

QString CPrintingWindow::GetPageText() const { return m_pPage->text(); }

void CPrintingWindow::reject() {
  // The window stays until the page being printed is done; the job then ends.
  m_bCancelled = true;
}

bool AskPrintRange(QPrinter& printer, int maxPage, int& from, int& to, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, std::max(maxPage, 1));
  dialog.setFromTo(1, std::max(maxPage, 1));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  from = 1;
  to = maxPage;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = printer.fromPage();
    to = std::min(printer.toPage() > 0 ? printer.toPage() : maxPage, maxPage);
  }
  // The range is ours to print: the printer itself must not skip pages again.
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  return true;
}

bool AskPrintSetup(QPrinter& printer, QWidget* parent) {
  // Without printers to choose from (printing to PDF files only) the page setup is all there is
  // to set; the print dialog would ask about overwriting a file that is not being written yet.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    return dialog.exec() == QDialog::Accepted;
  }
  // The platform's print dialog without the range: the printer, and its Properties for the paper
  // and the orientation. It prints nothing, so its button says so.
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  return dialog.exec() == QDialog::Accepted;
}

PrintResult PrintWithProgress(CPrintout& printout, const PrintTarget& target, int from, int to, QWidget* parent,
                              int showAfterMs) {
  QElapsedTimer timer;
  timer.start();
  std::unique_ptr<CPrintingWindow> window;
  const auto beforePage = [&](int page) {
    if (window == nullptr && timer.elapsed() >= showAfterMs) {
      window = std::make_unique<CPrintingWindow>(QString::fromStdU16String(printout.GetSource().title),
                                                 target.printerName, parent);
      window->show();
    }
    if (window != nullptr) {
      window->SetPage(page);
      QApplication::processEvents();
      if (window->IsCancelled()) return false;
    }
    return true;
  };
  return PrintPages(printout, target, from, to, beforePage);
}

PrintResult PrintWithProgress(CPrintout& printout, QPrinter& printer, int from, int to, QWidget* parent,
                              int showAfterMs) {
  return PrintWithProgress(printout, PrintTargetOf(printer), from, to, parent, showAfterMs);
}

} // namespace zev
