/*
 * Pairs CPrintPreview, which owns the printout and the current page, the number of pages shown and
 * the zoom, with CPreviewCanvas, the scroll area it paints on. Each setter clamps its value,
 * returns when nothing changes, and otherwise calls Changed, which updates the status label and
 * the scroll bars, repaints and emits StateChanged. A paint runs from the canvas's paintEvent to
 * Paint, which gets each sheet's rectangle from PageRect and an image of its visible part from
 * Render; Render draws the page with CPrintout::PrintPage under a scale and keeps at most as many
 * images as pages shown. Scale, ContentSize, PageRect and UpdateScrollBars all derive from the
 * viewport size, the paper size, the pages shown and the zoom.
 */
#include "app/PrintPreview.h"

#include "app/AppCommandIds.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zev {

namespace {
constexpr int kMargin = 12;  // around the sheets
constexpr int kGap = 12;     // between two sheets
} // namespace

// --- canvas -------------------------------------------------------------------------------------

CPreviewCanvas::CPreviewCanvas(CPrintPreview& preview, QWidget* parent)
    : QAbstractScrollArea(parent), m_preview(preview) {
  setObjectName(QStringLiteral("PrintPreviewCanvas"));
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  // Paint fills the whole exposed area itself.
  viewport()->setAutoFillBackground(false);
}

void CPreviewCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  m_preview.Paint(painter, event->rect());
}

void CPreviewCanvas::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  m_preview.UpdateScrollBars();
}

// PageRect reads the scroll bar values, so a repaint is all a scroll needs.
void CPreviewCanvas::scrollContentsBy(int, int) { viewport()->update(); }

void CPreviewCanvas::wheelEvent(QWheelEvent* event) {
  // Zoomed in, the wheel scrolls the page as any scroll area does.
  if (m_preview.GetZoom() > 0) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // Fitted pages: the wheel turns the pages.
  const int delta = event->angleDelta().y();
  // SetCurrentPage clamps, so turning past the first or last page does nothing.
  if (delta < 0) m_preview.SetCurrentPage(m_preview.GetCurrentPage() + 1);
  if (delta > 0) m_preview.SetCurrentPage(m_preview.GetCurrentPage() - 1);
  event->accept();
}

void CPreviewCanvas::keyPressEvent(QKeyEvent* event) {
  const int page = m_preview.GetCurrentPage();
  switch (event->key()) {
    case Qt::Key_PageDown: m_preview.SetCurrentPage(page + 1); break;
    case Qt::Key_PageUp: m_preview.SetCurrentPage(page - 1); break;
    case Qt::Key_Home:
      // Ctrl+Home, or Home on fitted pages, goes to the first page; zoomed without Ctrl it scrolls
      // instead.
      if (event->modifiers() & Qt::ControlModifier || m_preview.GetZoom() == 0) m_preview.SetCurrentPage(1);
      else QAbstractScrollArea::keyPressEvent(event);
      break;
    case Qt::Key_End:
      if (event->modifiers() & Qt::ControlModifier || m_preview.GetZoom() == 0)
        m_preview.SetCurrentPage(m_preview.GetPageCount());
      else QAbstractScrollArea::keyPressEvent(event);
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      if (m_preview.GetZoom() == 0) m_preview.SetCurrentPage(page + 1);
      else QAbstractScrollArea::keyPressEvent(event);
      break;
    case Qt::Key_Up:
    case Qt::Key_Left:
      if (m_preview.GetZoom() == 0) m_preview.SetCurrentPage(page - 1);
      else QAbstractScrollArea::keyPressEvent(event);
      break;
    default: QAbstractScrollArea::keyPressEvent(event); break;
  }
}

// --- preview ------------------------------------------------------------------------------------

CPrintPreview::CPrintPreview(std::unique_ptr<CPrintout> printout, const QRect& paper, const QRect& printable,
                             QWidget* parent)
    : QWidget(parent), m_printout(std::move(printout)), m_rectPaper(paper), m_rectPrintable(printable) {
  setObjectName(QStringLiteral("PrintPreview"));
  // Without a paper rectangle the sheet is the printable page itself, so the printable offset is
  // zero.
  if (m_rectPaper.isEmpty()) m_rectPaper = QRect(QPoint(0, 0), m_printout->GetPageSize());
  if (m_rectPrintable.isEmpty()) m_rectPrintable = m_rectPaper;
  m_nCurrentPage = GetPageCount() > 0 ? 1 : 0;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The canvas and status label exist before Changed runs, since it uses both.
  m_pCanvas = new CPreviewCanvas(*this, this);
  layout->addWidget(m_pCanvas, 1);
  m_pStatus = new QLabel(this);
  m_pStatus->setObjectName(QStringLiteral("PrintPreviewStatus"));
  m_pStatus->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(m_pStatus);
  setFocusProxy(m_pCanvas);
  Changed();
}

CPrintPreview::~CPrintPreview() = default;

void CPrintPreview::SetCurrentPage(int page) {
  const int count = GetPageCount();
  // A printout without pages keeps page 0.
  page = count > 0 ? std::clamp(page, 1, count) : 0;
  if (page == m_nCurrentPage) return;
  m_nCurrentPage = page;
  Changed();
}

void CPrintPreview::SetPagesShown(int pages) {
  pages = std::clamp(pages, 1, 2);
  if (pages == m_nPagesShown) return;
  m_nPagesShown = pages;
  Changed();
}

void CPrintPreview::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 0, kMaxZoom);
  if (zoom == m_nZoom) return;
  m_nZoom = zoom;
  Changed();
}

QString CPrintPreview::GetStatusText() const {
  const int count = GetPageCount();
  if (count == 0) return QStringLiteral("No pages");
  // Example: 12 pages, two shown: current 5 reads "Pages 5-6 of 12", current 12 reads "Page 12 of
  // 12".
  const int last = std::min(m_nCurrentPage + m_nPagesShown - 1, count);
  if (last > m_nCurrentPage) return QStringLiteral("Pages %1-%2 of %3").arg(m_nCurrentPage).arg(last).arg(count);
  return QStringLiteral("Page %1 of %2").arg(m_nCurrentPage).arg(count);
}

void CPrintPreview::Changed() {
  m_pStatus->setText(GetStatusText());
  UpdateScrollBars();
  m_pCanvas->viewport()->update();
  emit StateChanged();
}

double CPrintPreview::Scale() const {
  const QSize view = m_pCanvas->viewport()->size();
  const int n = m_nPagesShown;
  // Example: a viewport 800 x 600, two sheets of paper 5100 x 6600: fitX = (800 - 24 - 12) / 10200
  // = 0.0749, fitY = 576 / 6600 = 0.0873, so fit is 0.0749.
  const double fitX = static_cast<double>(view.width() - 2 * kMargin - (n - 1) * kGap) / (n * m_rectPaper.width());
  const double fitY = static_cast<double>(view.height() - 2 * kMargin) / m_rectPaper.height();
  // The floor keeps a tiny or collapsed viewport from giving zero or negative sheet sizes.
  const double fit = std::max(std::min(fitX, fitY), 0.01);
  // Zoom 1 doubles the fitted scale, zoom 2 quadruples it.
  return fit * (1 << m_nZoom);
}

QSize CPrintPreview::ContentSize() const {
  const double s = Scale();
  // PageRect rounds the sheet the same way, so sheets and content size agree.
  const int sheetW = static_cast<int>(std::lround(m_rectPaper.width() * s));
  const int sheetH = static_cast<int>(std::lround(m_rectPaper.height() * s));
  return QSize(2 * kMargin + m_nPagesShown * sheetW + (m_nPagesShown - 1) * kGap, 2 * kMargin + sheetH);
}

QRect CPrintPreview::PageRect(int index) const {
  const double s = Scale();
  const QSize view = m_pCanvas->viewport()->size();
  const QSize content = ContentSize();
  const int sheetW = static_cast<int>(std::lround(m_rectPaper.width() * s));
  const int sheetH = static_cast<int>(std::lround(m_rectPaper.height() * s));
  int x = kMargin + index * (sheetW + kGap) - m_pCanvas->horizontalScrollBar()->value();
  int y = kMargin - m_pCanvas->verticalScrollBar()->value();
  // Content narrower or shorter than the viewport is centred on that axis.
  if (content.width() < view.width()) x += (view.width() - content.width()) / 2;
  if (content.height() < view.height()) y += (view.height() - content.height()) / 2;
  return QRect(x, y, sheetW, sheetH);
}

void CPrintPreview::UpdateScrollBars() {
  const QSize view = m_pCanvas->viewport()->size();
  const QSize content = ContentSize();
  QScrollBar* h = m_pCanvas->horizontalScrollBar();
  QScrollBar* v = m_pCanvas->verticalScrollBar();
  // Content within the viewport gives an empty scroll range.
  h->setRange(0, std::max(content.width() - view.width(), 0));
  h->setPageStep(view.width());
  h->setSingleStep(20);
  v->setRange(0, std::max(content.height() - view.height(), 0));
  v->setPageStep(view.height());
  v->setSingleStep(20);
}

const CPrintPreview::Rendered* CPrintPreview::Render(int page, const QRect& sheet) {
  // Only the visible part of a sheet is drawn, so a zoomed page is never rendered whole.
  const QRect visible = sheet.intersected(m_pCanvas->viewport()->rect());
  if (visible.isEmpty()) return nullptr;
  // A cached image serves only the same page at the same visible rectangle; any scroll or resize
  // renders again.
  for (const Rendered& r : m_rendered)
    if (r.page == page && r.target == visible) return &r;

  Rendered r;
  r.page = page;
  r.target = visible;
  // Device pixels of the screen, so the page stays sharp on a high-density screen.
  const double ratio = std::max(m_pCanvas->devicePixelRatioF(), 1.0);
  // A null image leaves the sheet plain white.
  r.image = QImage((QSizeF(visible.size()) * ratio).toSize(), QImage::Format_RGB32);
  if (r.image.isNull()) return nullptr;
  r.image.setDevicePixelRatio(ratio);
  r.image.fill(Qt::white);
  // The image has the printer's resolution, so the printout's fonts and pens come out as on paper.
  const int dpm = static_cast<int>(std::lround(m_printout->GetResolution() / 0.0254));
  r.image.setDotsPerMeterX(dpm);
  r.image.setDotsPerMeterY(dpm);
  {
    QPainter painter(&r.image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The image starts at the visible part's top left, so the sheet's origin is shifted up and
    // left by the part cut off.
    painter.translate(sheet.topLeft() - visible.topLeft());
    // Maps paper pixels to sheet pixels; a 5100-pixel paper on a 382-pixel sheet gives about
    // 0.0749.
    const double s = static_cast<double>(sheet.width()) / m_rectPaper.width();
    painter.scale(s, s);
    // The printout's origin is the printable page's top left, which lies inside the paper.
    painter.translate(m_rectPrintable.topLeft() - m_rectPaper.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), m_rectPrintable.size()));
    m_printout->PrintPage(painter, page);
  }
  // Only the pages on screen are kept.
  if (m_rendered.size() >= static_cast<std::size_t>(m_nPagesShown)) m_rendered.erase(m_rendered.begin());
  m_rendered.push_back(std::move(r));
  return &m_rendered.back();
}

void CPrintPreview::Paint(QPainter& painter, const QRect& exposed) {
  painter.fillRect(exposed, palette().color(QPalette::Dark));
  for (int i = 0; i < m_nPagesShown; ++i) {
    const int page = m_nCurrentPage + i;
    // Past the last page the second sheet is not drawn.
    if (page < 1 || page > GetPageCount()) break;
    const QRect sheet = PageRect(i);
    painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    // No image (off screen, or none could be made) leaves the white sheet.
    if (const Rendered* r = Render(page, sheet)) painter.drawImage(r->target, r->image);
    painter.setPen(Qt::black);
    // Shrunk by one pixel so the outline lies inside the sheet.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
  }
}

void CPrintPreview::RenderVisiblePages() {
  for (int i = 0; i < m_nPagesShown; ++i) {
    const int page = m_nCurrentPage + i;
    if (page < 1 || page > GetPageCount()) break;
    // Renders through the same cache a paint uses, without drawing.
    Render(page, PageRect(i));
  }
}

bool CPrintPreview::OnCommand(int id) {
  switch (id) {
    case AFX_ID_PREVIEW_NEXT: SetCurrentPage(m_nCurrentPage + 1); return true;
    case AFX_ID_PREVIEW_PREV: SetCurrentPage(m_nCurrentPage - 1); return true;
    // 3 minus the count toggles between one and two pages.
    case AFX_ID_PREVIEW_NUMPAGE: SetPagesShown(3 - m_nPagesShown); return true;
    case AFX_ID_PREVIEW_ZOOMIN: SetZoom(m_nZoom + 1); return true;
    case AFX_ID_PREVIEW_ZOOMOUT: SetZoom(m_nZoom - 1); return true;
    default: return false;
  }
}

bool CPrintPreview::OnUpdateCommand(int id, bool& enabled) const {
  const int count = GetPageCount();
  switch (id) {
    // Next stays enabled while the last page shown is below the page count.
    case AFX_ID_PREVIEW_NEXT: enabled = m_nCurrentPage + m_nPagesShown - 1 < count; return true;
    case AFX_ID_PREVIEW_PREV: enabled = m_nCurrentPage > 1; return true;
    // Two pages need more than one page, but leaving two pages is always allowed.
    case AFX_ID_PREVIEW_NUMPAGE: enabled = count > 1 || m_nPagesShown == 2; return true;
    case AFX_ID_PREVIEW_ZOOMIN: enabled = m_nZoom < kMaxZoom; return true;
    case AFX_ID_PREVIEW_ZOOMOUT: enabled = m_nZoom > 0; return true;
    default: return false;
  }
}

} // namespace zev
