// The main-relay and card-relay configuration panes: which relays each alarm level and the fail
// state of the channel chosen in the sensor list use, as that changed over the log.
#pragma once

#include "panes/views/HistoryPane.h"  // first: moc needs the Qt headers before the standard ones
#include "panes/views/RelaysRows.h"

namespace zev {

class CPaneChannelMainRelaysConfiguration final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneChannelMainRelaysConfiguration(QWidget* parent = nullptr) : CHistoryPane(kMainRelaysLayout, parent) {}

  static std::u16string FormatMainRelays(uint8_t relays) { return zev::FormatMainRelays(relays); }

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
};

class CPaneChannelCardRelaysConfiguration final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneChannelCardRelaysConfiguration(QWidget* parent = nullptr) : CHistoryPane(kCardRelaysLayout, parent) {}

  static std::u16string FormatCardRelays(uint64_t relays) { return zev::FormatCardRelays(relays); }

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
};

} // namespace zev
