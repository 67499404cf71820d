// What a list pane reads from the document and tells it, as a small interface: the pane works
// with the real document (CDocumentPaneLink below) and with a stand-in in tests.
//
// The pane never keeps a reference into the document's data: at each RefreshRows it takes
// Snapshot(), a copy of the document state that its row source holds (ListRowSource.h).
#pragma once

#include "document/ZevSensorLogsDoc.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zev {

class IPaneDocument {
public:
  virtual ~IPaneDocument() = default;
  virtual bool IsLogLoaded() const = 0;
  // m_nCurrentChannel: a present-channel index, -1 while there is none.
  virtual int GetCurrentChannel() const = 0;
  // GetChannelName(-1): "1A" .. "8D", empty while there is no current channel.
  virtual std::u16string GetCurrentChannelName() const = 0;
  virtual CMillisecondTime GetCursorTime() const = 0;
  // Moves the cursor; the document notifies every observer but the sender.
  virtual void SetCursorTime(IDocumentObserver* sender, CMillisecondTime time) = 0;
  // A copy of the document state for a row source; null when there is no document state.
  virtual std::shared_ptr<const DocumentState> Snapshot() const = 0;
  // m_preferencesTimeFormat (0 12-hour, 1 24-hour) as it is now.
  virtual int GetTimeFormat() const = 0;
};

// The real document, with the application's time-format preference.
class CDocumentPaneLink final : public IPaneDocument {
public:
  CDocumentPaneLink(CZevSensorLogsDoc& doc, std::function<int()> timeFormat)
      : m_doc(doc), m_timeFormat(std::move(timeFormat)) {}

  bool IsLogLoaded() const override { return m_doc.m_bLogLoaded; }
  int GetCurrentChannel() const override { return m_doc.m_nCurrentChannel; }
  std::u16string GetCurrentChannelName() const override { return m_doc.GetChannelName(-1); }
  CMillisecondTime GetCursorTime() const override { return m_doc.m_timeCursor; }
  void SetCursorTime(IDocumentObserver* sender, CMillisecondTime time) override {
    m_doc.SetCursorTime(sender, time);
  }
  std::shared_ptr<const DocumentState> Snapshot() const override {
    return std::make_shared<const DocumentState>(m_doc.Snapshot());
  }
  int GetTimeFormat() const override { return m_timeFormat ? m_timeFormat() : 1; }

private:
  CZevSensorLogsDoc& m_doc;
  std::function<int()> m_timeFormat;
};

} // namespace zev
