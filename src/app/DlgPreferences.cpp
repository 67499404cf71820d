/*
 * Builds the dialog from a time-format combo, a face combo limited to scalable fonts, and a size
 * combo. exec fills the controls from the public fields each time it runs, and accept writes them
 * back only on OK. The face and size replace their fields only if the user activated those combos,
 * so opening and confirming without touching them keeps a face or size the combos cannot show.
 */
#include "app/DlgPreferences.h"

#include "app/Preferences.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace zev {

CDlgPreferences::CDlgPreferences(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Preferences"));
  auto* layout = new QVBoxLayout(this);

  auto* form = new QFormLayout;
  m_pTimeFormat = new QComboBox(this);
  // A combo index maps to a format as 0 to 0 and any other index to 1.
  for (const char* name : kTimeFormatNames) m_pTimeFormat->addItem(QString::fromLatin1(name));
  form->addRow(QStringLiteral("Time Format:"), m_pTimeFormat);
  layout->addLayout(form);

  auto* fontBox = new QGroupBox(QStringLiteral("Font"), this);
  auto* fontRow = new QHBoxLayout(fontBox);
  m_pFont = new QFontComboBox(fontBox);
  m_pFont->setFontFilters(QFontComboBox::ScalableFonts);
  m_pFont->setEditable(false);
  m_pSize = new QComboBox(fontBox);
  for (int size : kFontSizes) m_pSize->addItem(QString::number(size));
  fontRow->addWidget(m_pFont, 1);
  fontRow->addWidget(m_pSize);
  layout->addWidget(fontBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Qt emits activated only for a user's choice, not for setCurrentIndex, so LoadControls does not
  // set these flags.
  connect(m_pFont, &QComboBox::activated, this, [this] { m_bFontChosen = true; });
  connect(m_pSize, &QComboBox::activated, this, [this] { m_bSizeChosen = true; });
}

void CDlgPreferences::LoadControls() {
  m_pTimeFormat->setCurrentIndex(m_nTimeFormat == 0 ? 0 : 1);
  // The match ignores case. If no face matches, the combo keeps whatever item it already shows.
  const int font = m_pFont->findText(m_strFontName, Qt::MatchFixedString);
  if (font >= 0) m_pFont->setCurrentIndex(font);
  // The listed size nearest to the current one.
  int best = 0;
  // Because the comparison is strict, a tie keeps the earlier entry. For example, with 10 and 12
  // listed and a current size of 11, both are 1 away and 10 wins.
  for (int i = 0; i < static_cast<int>(kFontSizes.size()); ++i)
    if (std::abs(kFontSizes[i] - m_nFontSize) < std::abs(kFontSizes[best] - m_nFontSize)) best = i;
  m_pSize->setCurrentIndex(best);
  // The flags are cleared on every load, so a pick from an earlier opening does not carry over.
  m_bFontChosen = m_bSizeChosen = false;
}

int CDlgPreferences::exec() {
  // Loading before each exec shows any change made to the fields between openings.
  LoadControls();
  return QDialog::exec();
}

void CDlgPreferences::accept() {
  m_nTimeFormat = m_pTimeFormat->currentIndex() == 0 ? 0 : 1;
  // Only what the user picked replaces the current font: a face this system lacks, or a size
  // between the listed ones, stays as it was otherwise.
  if (m_bFontChosen && m_pFont->currentIndex() >= 0) m_strFontName = m_pFont->currentText();
  if (m_bSizeChosen) m_nFontSize = m_pSize->currentText().toInt();
  QDialog::accept();
}

} // namespace zev
