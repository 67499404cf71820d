/*
 * Shows the About window. ShowSplashScreen renders the SVG resource into a fixed-size pixmap and
 * places the window. Each paint draws that pixmap, then the title, the four info lines and any
 * credit lines over it. Each group's font is fitted on the first paint that needs it and kept in
 * globals. FitFont measures with the same QFont that FitFontOf builds for drawing, on the widget
 * itself, so a fit matches what is drawn. DestroySplashWindow clears the global pointer before
 * hiding and deferring deletion, and the destructor clears it as well if it still points here.
 */
#include "app/SplashWindow.h"

#include "app/VersionInfo.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace zev {

// Set by the caller once ShowSplashScreen succeeds; the constructor leaves it alone.
CSplashWindow* g_pSplashWindow = nullptr;
QString g_strTitleFontFace = QStringLiteral("Arial");
QString g_strInfoFontFace = QStringLiteral("Arial");
QString g_strCreditsFontFace = QStringLiteral("Arial");
// Each starts as {-1, -1}, which IsSet reports as unset, so the first paint computes the fit.
FONT_FIT g_fitTitle;
FONT_FIT g_fitInfo;
FONT_FIT g_fitCredits;

namespace {

// The picture's size in pixels; the window takes it.
constexpr int kPictureWidth = 531;
constexpr int kPictureHeight = 328;

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace

// A frameless splash-type top-level window that is not activated when shown and paints every pixel
// itself with the pixmap, so Qt need not clear its background first.
CSplashWindow::CSplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
  setObjectName(QStringLiteral("AboutWindow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
}

CSplashWindow::~CSplashWindow() {
  if (g_pSplashWindow == this) g_pSplashWindow = nullptr;
}

bool CSplashWindow::ShowSplashScreen(QWidget* parent) {
  // The picture comes from the resource ":/about.svg"; when it cannot be read, isValid is false
  // and nothing about the window changes.
  QSvgRenderer renderer(QStringLiteral(":/about.svg"));
  if (!renderer.isValid()) return false;
  // Rendered onto an opaque white image, so transparent parts of the SVG come out white.
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, kPictureWidth, kPictureHeight));
  }
  m_bitmap = QPixmap::fromImage(image);
  if (m_bitmap.isNull()) return false;
  const int w = m_bitmap.width();
  const int h = m_bitmap.height();

  // Owned by the main window, so it stays above it; without one, above every window.
  if (parent != nullptr) {
    // setParent with a parent alone resets the window flags, so the current flags are passed back
    // to keep it a frameless splash window.
    setParent(parent, windowFlags());
  } else {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  // Centred on the parent's frame or on the whole screen. With neither, the rectangle is its own
  // size at the origin, so the window lands at 0,0.
  const QRect around = parent != nullptr ? parent->frameGeometry()
                                         : (screen != nullptr ? screen->geometry() : QRect(0, 0, w, h));
  QRect place(around.left() + around.width() / 2 - w / 2, around.top() + around.height() / 2 - h / 2, w, h);
  // Kept inside the work area of the screen it is shown on.
  if (screen != nullptr) {
    const QRect work = screen->availableGeometry();
    // Right and bottom are pulled in first, then left and top, so a window larger than the work
    // area keeps its top-left corner visible.
    if (place.right() > work.right()) place.moveRight(work.right());
    if (place.bottom() > work.bottom()) place.moveBottom(work.bottom());
    if (place.left() < work.left()) place.moveLeft(work.left());
    if (place.top() < work.top()) place.moveTop(work.top());
  }
  setFixedSize(w, h);
  move(place.topLeft());
  return true;
}

QFont CSplashWindow::FitFontOf(const QString& face, int pointSize) {
  QFont font(face);
  // Sizes below 1 become 1, so the {6, 0} fit or an unset -1 still make a usable font.
  font.setPointSize(std::max(pointSize, 1));
  return font;
}

FONT_FIT CSplashWindow::FitFont(const QPaintDevice* device, const QString& face, const std::vector<std::string>& lines,
                                int maxWidth, int maxHeight) {
  const auto measure = [device, &face](int pointSize, const std::string& line) {
    // The same font and device as the drawing, so what fits here fits there.
    const QFontMetrics metrics(FitFontOf(face, pointSize), device);
    // The width is the line's horizontal advance; the height is the font's line height, which does
    // not depend on the text.
    return TextExtent{metrics.horizontalAdvance(Q(line)), metrics.height()};
  };
  return FitFontSizes(measure, lines, maxWidth, maxHeight);
}

void CSplashWindow::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_bitmap);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  const int W = m_bitmap.width();
  const int width = W - 2 * kSplashMargin;
  const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;

  // Measured on this widget once, on the first paint that finds the fit unset; later About windows
  // reuse it.
  if (!g_fitTitle.IsSet())
    g_fitTitle = FitFont(this, g_strTitleFontFace, {g_strProductName}, width, kSplashTitleHeight);
  painter.setFont(FitFontOf(g_strTitleFontFace, g_fitTitle.nPointSize));
  painter.drawText(QRect(kSplashMargin, kSplashTitleTop, width, kSplashTitleHeight), flags, Q(g_strProductName));

  // The info lines are stacked from kSplashInfoTop at the fitted line height: with 20 pixels they
  // start at 210, 230, 250 and 270.
  const std::vector<std::string> info = {g_strCompanyName, g_strVersionLine, g_strLegalNotice, g_strComments};
  if (!g_fitInfo.IsSet()) g_fitInfo = FitFont(this, g_strInfoFontFace, info, width, kSplashInfoHeight);
  // Credits are fitted only when there are any.
  if (!g_arrCredits.empty() && !g_fitCredits.IsSet())
    g_fitCredits = FitFont(this, g_strCreditsFontFace, g_arrCredits, width, kSplashCreditsHeight);

  painter.setFont(FitFontOf(g_strInfoFontFace, g_fitInfo.nPointSize));
  // With the {6, 0} fit all four rectangles have height 0 and the same top.
  const int infoHeight = g_fitInfo.nLineHeight;
  for (std::size_t k = 0; k < info.size(); ++k) {
    const int top = kSplashInfoTop + static_cast<int>(k) * infoHeight;
    painter.drawText(QRect(kSplashMargin, top, width, infoHeight), flags, Q(info[k]));
  }

  if (!g_arrCredits.empty()) {
    painter.setFont(FitFontOf(g_strCreditsFontFace, g_fitCredits.nPointSize));
    const int creditHeight = g_fitCredits.nLineHeight;
    for (std::size_t i = 0; i < g_arrCredits.size(); ++i) {
      const int top = kSplashCreditsTop + static_cast<int>(i) * creditHeight;
      painter.drawText(QRect(kSplashMargin, top, width, creditHeight), flags, Q(g_arrCredits[i]));
    }
  }
}

// The global is cleared before hide(), so anything reached while hiding already sees no window.
// deleteLater waits for the event loop, which matters because the application's event filter calls
// this while an event is being delivered.
void DestroySplashWindow() {
  CSplashWindow* window = g_pSplashWindow;
  if (window == nullptr) return;
  g_pSplashWindow = nullptr;
  window->hide();
  window->deleteLater();
}

} // namespace zev
