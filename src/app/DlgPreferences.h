// The Preferences dialog: the time format, and the face and size of the shared font.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFontComboBox;

namespace zev {

class CDlgPreferences final : public QDialog {
  Q_OBJECT
public:
  explicit CDlgPreferences(QWidget* parent = nullptr);

  // In: shown when the dialog opens; out: the choice after OK.
  int m_nTimeFormat = 0;
  QString m_strFontName;
  int m_nFontSize = 11;

  int exec() override;
  void accept() override;

  QComboBox* GetTimeFormatCombo() const { return m_pTimeFormat; }
  QFontComboBox* GetFontCombo() const { return m_pFont; }
  QComboBox* GetSizeCombo() const { return m_pSize; }

private:
  void LoadControls();

  QComboBox* m_pTimeFormat;
  QFontComboBox* m_pFont;
  QComboBox* m_pSize;
  bool m_bFontChosen = false;
  bool m_bSizeChosen = false;
};

} // namespace zev
