/*
 * Writes the settings store, together with the main window's in-memory values, to a setting file,
 * and reads such a file back. SettingFiles runs both commands through the platform's file dialogs
 * and message boxes, and it remembers the last folder used so the next dialog starts there.
 * Opening first checks the file name and reads the bytes. ApplySettingFile then updates the store
 * and a SettingsInForce copy, and Vantor::takeSettingFile copies that copy into the session and
 * status panels in steps keyed on how many lines were applied. Only a complete file closes the
 * listed owned windows and redraws the month.
 */
#include "ui/setting_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "settings/catalogue.h"
#include "ui/calendar_widgets.h"
#include "ui/month_printing.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

// Caption of the message box that refuses a file.
const QString kProduct = QStringLiteral("Quillmoor");

// Converts with the explicit length, so the view needs no terminating zero and may hold embedded
// text from a larger buffer.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The other windows an opened file closes, so that each shows the new
// settings when it opens again.
constexpr std::array<OwnedWindow, 9> kClosedByOpening{
    OwnedWindow::PhaseSettings,   OwnedWindow::TimeZone,     OwnedWindow::ReportHeadings,
    OwnedWindow::PhaseCategories, OwnedWindow::SetupGuide,   OwnedWindow::SolunarTime,
    OwnedWindow::SolunarEffect,   OwnedWindow::SolunarInformation, OwnedWindow::Location};

}  // namespace

// The main window is the QObject parent, so this object is destroyed with it and owner_ stays
// valid for this object's whole life.
SettingFiles::SettingFiles(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : QObject(&owner), owner_(owner), store_(store), platform_(platform) {
  setObjectName(QStringLiteral("SettingFiles"));
}

// Example: category type "Fish" and location name "Port/Town" give "Fish" then "Fish." then
// "Fish.Port/Town", and the replace turns that into "Fish.Port-Town". The replace covers the
// category type too.
QString SettingFiles::suggestedName() const {
  QString name = qs(store_.read(keys::kCategoryType));
  name.append(QLatin1Char('.'));
  name.append(qs(owner_.session().location.name));
  // A slash would name a folder.
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  return name;
}

// lastFolder_ is empty until a save or open has picked a file; DialogStartFolder decides the
// folder in that case.
QString SettingFiles::startFolder() const { return DialogStartFolder(lastFolder_); }

void SettingFiles::SaveSettings() {
  // The suggestion carries the filter's extension, so that the saved file
  // is one that opening accepts.
  const QString suggestion =
      QDir(startFolder()).filePath(suggestedName() + QStringLiteral(".prd"));
  // The platform wrapper is used instead of QFileDialog directly, so the dialog can be swapped
  // out.
  const QString path =
      platform_.files.saveFileName(&owner_, kSaveSettingTitle, suggestion, kSaveSettingFilter);
  // An empty path ends the command with nothing written and no message.
  if (path.isEmpty()) {
    return;
  }
  // The folder is remembered before writing, so a failed save still starts the next dialog in that
  // folder.
  lastFolder_ = QFileInfo(path).absolutePath();
  // The text combines the store with the owner's in-memory colours, zone, location and phase
  // timing, so values not yet stored are written too.
  const std::string text = settings::SettingFileText(store_, owner_.settingsInForce());
  QString reason;
  // Written whole: a failure leaves an earlier file of that name as it was.
  if (!WriteLogFile(path, text, &reason)) {
    platform_.messages.show(&owner_, QMessageBox::Warning, kSaveSettingFailedTitle,
                            QStringLiteral("The setting file could not be saved:\n%1\n\n%2\n\n"
                                           "An earlier file of that name has been left as it was.")
                                .arg(QDir::toNativeSeparators(path), reason),
                            QMessageBox::Ok);
    return;
  }
  // Emitted only after a successful write.
  Q_EMIT settingsSaved(path);
}

void SettingFiles::OpenSettings() {
  const QString path =
      platform_.files.openFileName(&owner_, kOpenSettingTitle, startFolder(), kOpenSettingFilter);
  if (path.isEmpty()) {
    return;
  }
  // Remembered even if the file is refused afterwards.
  lastFolder_ = QFileInfo(path).absolutePath();
  openSettingFile(path);
}

void SettingFiles::refuse() {
  platform_.messages.show(&owner_, QMessageBox::Critical, kProduct,
                          qs(settings::kNotASettingFile), QMessageBox::Ok);
}

void SettingFiles::openSettingFile(const QString& path) {
  // The name is checked before anything is read. A name IsSettingFileName rejects gets the refusal
  // message, and the file is never opened.
  if (!settings::IsSettingFileName(QFileInfo(path).fileName().toStdString())) {
    refuse();
    return;
  }
  QFile file(path);
  // Unlike a bad name, an unreadable file ends without any message.
  if (!file.open(QIODevice::ReadOnly)) {
    // A file that cannot be opened ends the command as a short one does.
    return;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  // ReadSettingFile parses the raw bytes. ApplySettingFile then writes into store_ and into
  // inForce, a snapshot of the window's current values, so the window itself changes only through
  // takeSettingFile.
  const settings::SettingFileReading reading =
      settings::ReadSettingFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  settings::SettingsInForce inForce = owner_.settingsInForce();
  const settings::SettingFileApplied applied = settings::ApplySettingFile(reading, store_, inForce);
  // A refused file shows the message, and neither the window nor the other windows are touched.
  if (applied.outcome == settings::SettingFileOutcome::Refused) {
    refuse();
    return;
  }
  // A partial outcome is still passed on; takeSettingFile applies as many steps as linesApplied
  // reaches.
  owner_.takeSettingFile(inForce, applied);
  if (applied.outcome != settings::SettingFileOutcome::Complete) {
    return;
  }
  // Only a Complete file closes the open windows in kClosedByOpening, and only a Complete file
  // emits settingsOpened. A partial one leaves them open.
  for (OwnedWindow role : kClosedByOpening) {
    if (QWidget* window = owner_.ownedWindow(role); window != nullptr && window->isVisible()) {
      window->close();
    }
  }
  Q_EMIT settingsOpened(path);
}

// The main window's side: the values it holds in memory, and showing what
// an opened file changed.

settings::SettingsInForce Vantor::settingsInForce() const {
  // Snapshot of the four category colours, the zone, the location and the phase-timing flag, as
  // held in memory.
  settings::SettingsInForce inForce;
  for (std::size_t i = 0; i < 4; ++i) {
    inForce.colors[i] = colors_.colors[i];
  }
  inForce.zone = session_.zone;
  inForce.location = session_.location;
  inForce.phaseTiming = session_.phaseTiming;
  return inForce;
}

void Vantor::takeSettingFile(const settings::SettingsInForce& inForce,
                             const settings::SettingFileApplied& applied) {
  // The thresholds are cumulative. linesApplied 3 applies colours, hemisphere, phase timing and
  // the zone's hours, minutes and sign, but not daylight saving or the rest of the location. 4
  // gives the same as 3. Only 5 or more adds the last step.
  const int lines = applied.linesApplied;
  if (lines >= 1) {
    for (std::size_t i = 0; i < 4; ++i) {
      setSwatch(predict::kAllCategories[i], inForce.colors[i]);
    }
    // Names, type, title and gradient mode as the Phase Categories editor
    // shows them.
    showStoredCategories();
    Q_EMIT categoryColorsChanged();
  }
  if (lines >= 2) {
    session_.location.hemisphere = inForce.location.hemisphere;
    panel_[3]->setText(qs(session_.location.hemisphere));
    session_.phaseTiming = inForce.phaseTiming;
    // "< >" shows phase timing on, "<X>" off.
    panel_[2]->setText(session_.phaseTiming ? QStringLiteral("< >") : QStringLiteral("<X>"));
  }
  if (lines >= 3) {
    session_.zone.hours = inForce.zone.hours;
    session_.zone.minutes = inForce.zone.minutes;
    session_.zone.sign = inForce.zone.sign;
    panel_[4]->setText(qs(session_.zone.ZoneCodeText()));
  }
  if (lines >= 5) {
    session_.zone.daylightSaving = inForce.zone.daylightSaving;
    panel_[4]->setText(qs(session_.zone.ZoneCodeText()));
    // The whole location is replaced, but the hemisphere stays as the second step set it.
    const std::string hemisphere = session_.location.hemisphere;
    session_.location = inForce.location;
    session_.location.hemisphere = hemisphere;
    panel_[1]->setText(qs(session_.location.abbreviation));
  }
  // Only a complete file clears the phase marks and redraws the month through Display_Click.
  if (applied.outcome == settings::SettingFileOutcome::Complete) {
    for (QLabel* mark : phaseMark_) {
      mark->clear();
    }
    Display_Click();
  }
}

// owned_ is indexed by the role's enum value; callers check the result for null, as
// openSettingFile does.
QWidget* Vantor::ownedWindow(OwnedWindow role) const {
  return owned_[static_cast<std::size_t>(role)].data();
}

}  // namespace quillmoor::ui
