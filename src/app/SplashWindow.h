// The About window: a borderless popup showing the program's picture with its identification
// texts drawn over it (title, company, version, legal notice, comments, and any credit lines),
// each group in the largest even point size from 8 up that fits its place.
//
// One window at a time (g_pSplashWindow). The application closes it at the first key or mouse
// button press anywhere in the program (CZevSensorLogsApp's event filter), through
// DestroySplashWindow.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "app/SplashLayout.h"

#include <string>
#include <vector>

class QPaintDevice;

namespace zev {

class CSplashWindow;

// The About window while it exists, else null.
extern CSplashWindow* g_pSplashWindow;

// The faces of the title, the info lines and the credit lines ("Arial"; the font system
// substitutes its nearest face where Arial is not installed).
extern QString g_strTitleFontFace;
extern QString g_strInfoFontFace;
extern QString g_strCreditsFontFace;

// The fits of the three groups: {-1, -1} until the first paint that needs them, then kept for
// the rest of the run, also for later About windows.
extern FONT_FIT g_fitTitle;
extern FONT_FIT g_fitInfo;
extern FONT_FIT g_fitCredits;

class CSplashWindow final : public QWidget {
  Q_OBJECT
public:
  CSplashWindow();
  ~CSplashWindow() override;  // clears g_pSplashWindow

  // Loads the picture and places the window, centred on parent (on the screen without one, and
  // then kept on top), inside the screen's work area. False when the picture cannot be loaded.
  bool ShowSplashScreen(QWidget* parent);

  // The font fit of a group of UTF-8 lines in a face, measured on device (the one drawn on).
  static FONT_FIT FitFont(const QPaintDevice* device, const QString& face, const std::vector<std::string>& lines,
                          int maxWidth, int maxHeight);
  // The font of a fit's size in a face, as drawn and as measured.
  static QFont FitFontOf(const QString& face, int pointSize);

  const QPixmap& GetPicture() const { return m_bitmap; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap m_bitmap;
};

// Hides the About window and lets it go (deleted once the current event is handled); nothing
// without one.
void DestroySplashWindow();

} // namespace zev
