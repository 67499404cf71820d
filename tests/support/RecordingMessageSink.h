// Message sink and observer fakes: record what the document says and tells, so tests assert the
// exact texts and hints.
#pragma once

#include "document/ZevSensorLogsDoc.h"

#include <string>
#include <utility>
#include <vector>

namespace zev::testing {

class RecordingMessageSink : public IMessageSink {
public:
  void ShowMessage(const std::string& text, Icon icon) override { messages.emplace_back(text, icon); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.first);
    return texts;
  }
  std::vector<std::pair<std::string, Icon>> messages;
};

class RecordingObserver : public IDocumentObserver {
public:
  void OnUpdate(IDocumentObserver* sender, int hint) override { updates.emplace_back(sender, hint); }
  std::vector<std::pair<IDocumentObserver*, int>> updates;
};

} // namespace zev::testing
