/*
 * Keeps each section and key as a "section/key" path in a QSettings object, converting between
 * UTF-8 std::string and QString, and on request copies a file QSettings could not parse.
 */
#include "settings/qt/qsettings_store.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace quillmoor::settings {
namespace {

// The explicit length means the view need not be null-terminated.
QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString keyPath(std::string_view section, std::string_view key) {
  return toQ(section) + QLatin1Char('/') + toQ(key);
}

}  // namespace

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Quillmoor"), QStringLiteral("Quillmoor"))) {}

QSettingsStore::QSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QSettingsStore::~QSettingsStore() = default;

std::string QSettingsStore::read(std::string_view section, std::string_view key,
                                 std::string_view defaultText) const {
  // An invalid QVariant means the key was never written, so the caller's default applies.
  const QVariant v = settings_->value(keyPath(section, key));
  if (!v.isValid()) return std::string(defaultText);
  // A hand-edited file may hold an unquoted value with commas, which
  // QSettings hands back as a list: give the text back as it stood.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(',')).toStdString();
  // A value QVariant cannot turn into a string also reads as the default.
  if (!v.canConvert<QString>()) return std::string(defaultText);
  return v.toString().toStdString();
}

void QSettingsStore::save(std::string_view section, std::string_view key, std::string_view text) {
  settings_->setValue(keyPath(section, key), toQ(text));
  settings_->sync();  // writes take effect at once
}

QString QSettingsStore::fileName() const { return settings_->fileName(); }

QString QSettingsStore::keepDamagedCopy(const QString& stamp) const {
  // Only a FormatError leads to a copy; the stamp is appended unchanged, so a second call with the
  // same stamp meets an existing file and QFile::copy fails.
  if (settings_->status() != QSettings::FormatError) return {};
  const QString original = settings_->fileName();
  if (!QFile::exists(original)) return {};
  const QString copy = original + QStringLiteral(".damaged-") + stamp;
  return QFile::copy(original, copy) ? copy : QString();
}

}  // namespace quillmoor::settings
