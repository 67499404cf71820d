/*
 * Stores preferences in a QSettings object built from the organisation and application names.
 * Preference names go under the workspace group, and the frame geometry and dock state go there as
 * byte arrays under two fixed keys. The recent files are kept as File1..File4 in a separate group.
 */
#include "app/AppSettings.h"

#include "app/AppCommandIds.h"

namespace zev {

namespace {
// For example, Key("MainFrameState") gives "Workspace/MainFrameState".
QString Key(const char* name) { return QStringLiteral("%1/%2").arg(QLatin1String(kWorkspaceGroup), QLatin1String(name)); }
const QString kRecentGroup = QStringLiteral("Recent File List");
} // namespace

CWorkspaceSettings::CWorkspaceSettings() : m_settings(QLatin1String(kSettingsOrganisation), QLatin1String(kSettingsApplication)) {}

// A missing key gives nullopt. A stored value comes back in its string form, so an int written by
// WriteInt reads back as decimal text.
std::optional<std::string> CWorkspaceSettings::Read(const char* name) const {
  const QVariant value = m_settings.value(Key(name));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void CWorkspaceSettings::WriteInt(const char* name, int value) { m_settings.setValue(Key(name), value); }

void CWorkspaceSettings::WriteString(const char* name, const std::string& value) {
  m_settings.setValue(Key(name), QString::fromStdString(value));
}

QByteArray CWorkspaceSettings::ReadFrameGeometry() const { return m_settings.value(Key("MainFrameGeometry")).toByteArray(); }
QByteArray CWorkspaceSettings::ReadFrameState() const { return m_settings.value(Key("MainFrameState")).toByteArray(); }

void CWorkspaceSettings::WriteFrameLayout(const QByteArray& geometry, const QByteArray& state) {
  m_settings.setValue(Key("MainFrameGeometry"), geometry);
  m_settings.setValue(Key("MainFrameState"), state);
}

QStringList CWorkspaceSettings::ReadRecentFiles() const {
  QStringList files;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const QString file = m_settings.value(QStringLiteral("%1/File%2").arg(kRecentGroup).arg(i)).toString();
    // Empty and repeated entries are skipped with order kept, so the list may hold fewer than four
    // files.
    if (!file.isEmpty() && !files.contains(file)) files << file;
  }
  return files;
}

void CWorkspaceSettings::WriteRecentFiles(const QStringList& files) {
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const QString key = QStringLiteral("%1/File%2").arg(kRecentGroup).arg(i);
    // Slots past the list's end are removed, so a shorter list leaves no stale entries behind.
    // Files beyond the fourth are not stored.
    if (i <= files.size())
      m_settings.setValue(key, files[i - 1]);
    else
      m_settings.remove(key);
  }
}

} // namespace zev
