// The per-user settings on this platform: QSettings("ZEV", "ZevSensorLogs"), group "Workspace",
// through the Qt-free IPreferenceStore; plus the recent-file list and the saved window layout.
#pragma once

#include "app/Preferences.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace zev {

inline constexpr const char* kSettingsOrganisation = "ZEV";
inline constexpr const char* kSettingsApplication = "ZevSensorLogs";
inline constexpr const char* kWorkspaceGroup = "Workspace";

class CWorkspaceSettings final : public IPreferenceStore {
public:
  CWorkspaceSettings();

  std::optional<std::string> Read(const char* name) const override;
  void WriteInt(const char* name, int value) override;
  void WriteString(const char* name, const std::string& value) override;

  // The saved frame (window placement and docked panes); empty when none.
  QByteArray ReadFrameGeometry() const;
  QByteArray ReadFrameState() const;
  void WriteFrameLayout(const QByteArray& geometry, const QByteArray& state);

  // The four most recent files, newest first.
  QStringList ReadRecentFiles() const;
  void WriteRecentFiles(const QStringList& files);

  void Sync() { m_settings.sync(); }

private:
  QSettings m_settings;
};

} // namespace zev
