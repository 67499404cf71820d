// The print preview shown in place of the panes: one or two pages of a printout side by side,
// fitted to the window or zoomed in, with the page numbers below.
//
// The printout is laid out once, for the application's printer. Only the pages on screen are
// drawn, each at the printer's resolution scaled to the view (into an image of the part that is
// visible), so a printout of 32767 pages opens and jumps as fast as one of a single page, and no
// page is kept but those on screen.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "app/PrintPage.h"

#include <memory>
#include <vector>

class QLabel;

namespace zev {

class CPrintPreview;

// The surface the pages are painted on; scroll bars pan a zoomed page.
class CPreviewCanvas final : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit CPreviewCanvas(CPrintPreview& preview, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  CPrintPreview& m_preview;
};

class CPrintPreview final : public QWidget {
  Q_OBJECT
public:
  // paper: the whole sheet in the printer's device pixels, printable: the printable page within
  // it (the printout's origin).
  CPrintPreview(std::unique_ptr<CPrintout> printout, const QRect& paper, const QRect& printable,
                QWidget* parent = nullptr);
  ~CPrintPreview() override;

  CPrintout& GetPrintout() { return *m_printout; }
  int GetPageCount() const { return m_printout->GetPageCount(); }
  // The first page shown (from 1; 0 for a printout without pages).
  int GetCurrentPage() const { return m_nCurrentPage; }
  void SetCurrentPage(int page);
  // 1 or 2 pages side by side.
  int GetPagesShown() const { return m_nPagesShown; }
  void SetPagesShown(int pages);
  // 0: the pages fit the window; 1 and 2: zoomed in twice and four times.
  int GetZoom() const { return m_nZoom; }
  void SetZoom(int zoom);
  static constexpr int kMaxZoom = 2;
  QString GetStatusText() const;

  // The preview's own buttons: next and previous page, one or two pages, zoom in and out. False
  // for any other command.
  bool OnCommand(int id);
  bool OnUpdateCommand(int id, bool& enabled) const;

  // Renders the visible pages now (what a paint shows), for measurements.
  void RenderVisiblePages();
  // Images of the pages on screen (at most two).
  int GetRenderedPageCount() const { return static_cast<int>(m_rendered.size()); }

signals:
  void StateChanged();

private:
  friend class CPreviewCanvas;

  struct Rendered {
    int page = 0;
    QRect target;  // in canvas viewport coordinates
    QImage image;
  };

  double Scale() const;
  QSize ContentSize() const;
  QRect PageRect(int index) const;  // sheet index 0 or 1, in viewport coordinates
  void UpdateScrollBars();
  void Changed();
  void Paint(QPainter& painter, const QRect& exposed);
  const Rendered* Render(int page, const QRect& sheet);

  std::unique_ptr<CPrintout> m_printout;
  QRect m_rectPaper, m_rectPrintable;
  int m_nCurrentPage = 0;
  int m_nPagesShown = 1;
  int m_nZoom = 0;
  CPreviewCanvas* m_pCanvas;
  QLabel* m_pStatus;
  std::vector<Rendered> m_rendered;
};

} // namespace zev
