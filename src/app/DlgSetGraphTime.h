// The Set Graph Time dialog: the record's start, end and length, a date and a time picker in the
// controller's local time, "Use Record Start" / "Use Record End", and Set, which closes it with the
// picked time once the caller's check accepts it.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QDialog>

#include "document/MillisecondTime.h"
#include "document/ZevSensorLogsDoc.h"


#include <functional>
#include <string>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace zev {

class CDlgSetGraphTime final : public QDialog {
  Q_OBJECT
public:
  CDlgSetGraphTime(const CZevSensorLogsDoc& doc, const QString& title, int timeFormat,
                   QWidget* parent = nullptr);

  // In: the time shown when the dialog opens; out: the picked time after Set.
  CMillisecondTime m_time;
  // Asked on Set with the picked time: an error text keeps the dialog open (shown through
  // showMessage), "" accepts it.
  std::function<std::string(CMillisecondTime)> m_check;
  std::function<void(const std::string&)> m_showMessage;

  int exec() override;

  void OnBnClickedSet();
  void OnBnClickedUseRecordStart();
  void OnBnClickedUseRecordEnd();
  // The time the pickers hold now.
  CMillisecondTime GetPickedTime() const;

  QDateEdit* GetDatePicker() const { return m_pDate; }
  QTimeEdit* GetTimePicker() const { return m_pTime; }
  QLineEdit* GetStartField() const { return m_pStart; }
  QLineEdit* GetStopField() const { return m_pStop; }
  QLineEdit* GetDurationField() const { return m_pDuration; }
  QPushButton* GetSetButton() const { return m_pSet; }
  QPushButton* GetUseRecordStartButton() const { return m_pUseStart; }
  QPushButton* GetUseRecordEndButton() const { return m_pUseEnd; }

public slots:
  // Enter or a generic OK never closes the dialog: only Set and Cancel do.
  void accept() override {}

private:
  void OnInitDialog();
  void ShowTime(CMillisecondTime time);

  const CZevSensorLogsDoc& m_doc;
  int m_nTimeFormat;
  CMillisecondTime m_timeStart;
  CMillisecondTime m_timeEnd;
  QDateEdit* m_pDate;
  QTimeEdit* m_pTime;
  QLineEdit* m_pStart;
  QLineEdit* m_pStop;
  QLineEdit* m_pDuration;
  QPushButton* m_pSet;
  QPushButton* m_pUseStart;
  QPushButton* m_pUseEnd;
};

} // namespace zev
