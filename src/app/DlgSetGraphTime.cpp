/*
 * Builds a modal dialog for picking a graph time with a date picker and a time picker. Beside them
 * it shows the loaded record's start, stop and duration, with two buttons that copy the start or
 * end into the pickers. exec fills the record fields and the pickers from the document and m_time
 * just before the event loop starts, so the caller sets m_time, and m_check and m_showMessage if
 * wanted, before calling it. Set reads the pickers and asks m_check; only on an empty error does
 * it store the picked time in m_time and close with Accepted. ShowTime is the only path that
 * writes the pickers.
 */
#include "app/DlgSetGraphTime.h"

#include "app/SetGraphTime.h"
#include "document/Texts.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace zev {

namespace {
QString ToQ(const std::u16string& text) { return QString::fromStdU16String(text); }

QLabel* RightLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}
} // namespace

CDlgSetGraphTime::CDlgSetGraphTime(const CZevSensorLogsDoc& doc, const QString& title, int timeFormat,
                                   QWidget* parent)
    : QDialog(parent), m_doc(doc), m_nTimeFormat(timeFormat) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("Set Graph Time") : title);

  // The pickers with Set and Cancel beside them; under them the record's times, each of
  // "Use Record Start" and "Use Record End" on the row of the time it puts into the pickers.
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* pickers = new QGridLayout;
  m_pDate = new QDateEdit(this);
  m_pDate->setCalendarPopup(true);
  m_pDate->setDisplayFormat(QStringLiteral("M/d/yyyy"));
  // A date outside this range cannot be shown, which is why ShowTime has fallbacks when a time
  // yields no picker fields.
  m_pDate->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
  m_pTime = new QTimeEdit(this);
  pickers->addWidget(RightLabel(QStringLiteral("Date:"), this), 0, 0);
  pickers->addWidget(m_pDate, 0, 1);
  pickers->addWidget(RightLabel(QStringLiteral("Time:"), this), 1, 0);
  pickers->addWidget(m_pTime, 1, 1);
  top->addLayout(pickers);
  top->addStretch(1);
  auto* buttons = new QVBoxLayout;
  m_pSet = new QPushButton(QStringLiteral("Set"), this);
  // Set is the default button, so Enter goes through OnBnClickedSet and its check. The other
  // buttons turn autoDefault off so that focusing them does not take Enter away from Set.
  m_pSet->setDefault(true);
  m_pSet->setAutoDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setAutoDefault(false);
  buttons->addWidget(m_pSet);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  top->addLayout(buttons);
  layout->addLayout(top);

  auto* record = new QGroupBox(QStringLiteral("Record Times"), this);
  auto* grid = new QGridLayout(record);
  m_pStart = new QLineEdit(record);
  m_pStop = new QLineEdit(record);
  m_pDuration = new QLineEdit(record);
  for (QLineEdit* field : {m_pStart, m_pStop, m_pDuration}) field->setReadOnly(true);
  m_pUseStart = new QPushButton(QStringLiteral("Use Record Start"), record);
  m_pUseEnd = new QPushButton(QStringLiteral("Use Record End"), record);
  m_pUseStart->setAutoDefault(false);
  m_pUseEnd->setAutoDefault(false);
  grid->addWidget(RightLabel(QStringLiteral("Start:"), record), 0, 0);
  grid->addWidget(m_pStart, 0, 1);
  grid->addWidget(m_pUseStart, 0, 2);
  grid->addWidget(RightLabel(QStringLiteral("Stop:"), record), 1, 0);
  grid->addWidget(m_pStop, 1, 1);
  grid->addWidget(m_pUseEnd, 1, 2);
  grid->addWidget(RightLabel(QStringLiteral("Dur:"), record), 2, 0);
  grid->addWidget(m_pDuration, 2, 1);
  layout->addWidget(record);

  connect(m_pSet, &QPushButton::clicked, this, &CDlgSetGraphTime::OnBnClickedSet);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_pUseStart, &QPushButton::clicked, this, &CDlgSetGraphTime::OnBnClickedUseRecordStart);
  connect(m_pUseEnd, &QPushButton::clicked, this, &CDlgSetGraphTime::OnBnClickedUseRecordEnd);
}

// OnInitDialog runs on every exec, so the fields and pickers reflect the document and m_time at
// that call rather than at construction.
int CDlgSetGraphTime::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CDlgSetGraphTime::OnInitDialog() {
  const SensorLog& log = m_doc.Log();
  m_timeStart = log.m_timeRecordStart;
  m_timeEnd = log.m_timeRecordEnd;
  m_pStart->setText(ToQ(FormatDateTime(m_timeStart, m_nTimeFormat)));
  m_pStop->setText(ToQ(FormatDateTime(m_timeEnd, m_nTimeFormat)));
  m_pDuration->setText(ToQ(FormatRecordDuration(log.m_nReadingsPerChannel)));
  // Each field shows its whole text from the first character: a field narrower than its text
  // would otherwise scroll to the end and hide the month.
  for (QLineEdit* field : {m_pStart, m_pStop, m_pDuration}) {
    const QFontMetrics metrics(field->font());
    QStyleOptionFrame option;
    option.initFrom(field);
    // Two average characters of slack are added to the text's advance. sizeFromContents then adds
    // the style's frame and margins. Since the minimum width only ever grows, repeated exec calls
    // never shrink a field.
    const int textWidth = metrics.horizontalAdvance(field->text()) + 2 * metrics.averageCharWidth();
    const QSize needed = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                          QSize(textWidth, metrics.height()), field);
    field->setMinimumWidth(std::max(field->minimumWidth(), needed.width()));
    field->setCursorPosition(0);
  }
  // Format 1 shows 24-hour time; any other value shows 12-hour time with AM/PM.
  m_pTime->setDisplayFormat(m_nTimeFormat == 1 ? QStringLiteral("HH:mm:ss") : QStringLiteral("h:mm:ss AP"));
  ShowTime(m_time);
}

void CDlgSetGraphTime::ShowTime(CMillisecondTime time) {
  // A time outside what the pickers can show puts the record start there (or the earliest date).
  std::optional<DATE_TIME_FIELDS> fields = PickerFields(time);
  // Example: if m_time has no picker fields, the record start is tried. If that fails too, the
  // pickers show the minimum date (1/1/2000) at 00:00:00.
  if (!fields) fields = PickerFields(m_timeStart);
  if (fields) {
    m_pDate->setDate(QDate(fields->year, fields->month, fields->day));
    m_pTime->setTime(QTime(fields->hour, fields->minute, fields->second));
  } else {
    m_pDate->setDate(m_pDate->minimumDate());
    m_pTime->setTime(QTime(0, 0, 0));
  }
}

CMillisecondTime CDlgSetGraphTime::GetPickedTime() const {
  PickedFields picked;
  const QDate date = m_pDate->date();
  const QTime time = m_pTime->time();
  // An invalid date or time leaves its fields unset and is only flagged, so zev::GetPickedTime can
  // tell which parts are usable.
  picked.dateValid = date.isValid();
  if (picked.dateValid) {
    picked.year = date.year();
    picked.month = date.month();
    picked.day = date.day();
  }
  picked.timeValid = time.isValid();
  if (picked.timeValid) {
    picked.hour = time.hour();
    picked.minute = time.minute();
    picked.second = time.second();
  }
  // The namespace qualifier calls the free function; an unqualified call would resolve to this
  // member and recurse.
  return zev::GetPickedTime(picked);
}

void CDlgSetGraphTime::OnBnClickedSet() {
  const CMillisecondTime picked = GetPickedTime();
  // Without m_check every picked time is accepted. If m_check returns an error but m_showMessage
  // is unset, the dialog stays open with no message.
  if (m_check) {
    const std::string error = m_check(picked);
    if (!error.empty()) {
      if (m_showMessage) m_showMessage(error);
      return;
    }
  }
  // m_time is written only here, so after Cancel it still holds the time the caller passed in.
  m_time = picked;
  done(QDialog::Accepted);
}

// These buttons only move the pickers; nothing is stored until Set is pressed.
void CDlgSetGraphTime::OnBnClickedUseRecordStart() { ShowTime(m_timeStart); }
void CDlgSetGraphTime::OnBnClickedUseRecordEnd() { ShowTime(m_timeEnd); }

} // namespace zev
