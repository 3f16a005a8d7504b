/*
 * The Location window, a tool window over its owner, lets the user pick a place from the CSV list
 * or a tide station from the station file in the program folder, or type a place in. It then
 * writes the result into the owner's session and the settings store. The constructor builds the
 * widgets and hooks the owner's request to open(). The first setVisible(true) loads the place list
 * and restores the stored position, and each showEvent refills the setting boxes from the session.
 * A pick fills both frames and puts the place's zone into the session at once; OK checks the typed
 * form with CheckLocationForm and only then stores anything.
 */
#include "ui/location.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>

#include "settings/catalogue.h"
#include "settings/place.h"
#include "settings/value_parse.h"
#include "ui/no_quote_validator.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

const QString kCaption = QStringLiteral("Location");
// Prompts left in the list's edit text after a load, since the current index is set to -1 and no
// entry is chosen.
const QString kProgramListText = QStringLiteral(" Select or Enter a location, click arrow");
const QString kStationListText = QStringLiteral(" Select a location, click arrow");
// File names that loadList joins to the program folder with a '/'.
const QString kCsvName = QStringLiteral("location.csv");
const QString kStationsName = QStringLiteral("WXTIDE32.DAT");

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

// Typing stops at nine characters; text the program puts in (a converted
// degrees:minutes:seconds value) is kept whole.
class MaxCharacters final : public QValidator {
 public:
  MaxCharacters(int most, QObject* parent) : QValidator(parent), most_(most) {}
  // Counts code points (UCS-4), so a character outside the basic plane counts once, not as two
  // UTF-16 units. With a limit of 9, "12.345678" is accepted and a tenth typed character returns
  // Invalid, so that keystroke is dropped.
  State validate(QString& input, int&) const override {
    return input.toUcs4().size() <= most_ ? Acceptable : Invalid;
  }

 private:
  qsizetype most_;
};

// A limit of 0 or less sets no validator; LocationName is built that way and takes a name of any
// length. The validator is parented to the box, so it goes away with it.
QLineEdit* textBox(const QString& name, int most, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (most > 0) {
    box->setValidator(new MaxCharacters(most, box));
  }
  return box;
}

// The list-entry labels start out and get cleared empty, and the minimum width keeps their grid
// columns from collapsing meanwhile.
QLabel* valueLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setMinimumWidth(60);
  return label;
}

}  // namespace

// Only the widgets are built here; the list file is read on the first setVisible(true), not at
// construction.
Location::Location(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : QWidget(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      store_(store),
      platform_(platform),
      placement_(store, keys::kLocationPosition) {
  setObjectName(QStringLiteral("Location"));
  setWindowTitle(kCaption);
  buildWindow();
  owner_.setOwnedWindow(OwnedWindow::Location, this);
  connect(&owner_, &Vantor::locationRequested, this, &Location::open);
}

Location::~Location() = default;

void Location::buildWindow() {
  selectLocation_ = new QComboBox(this);
  selectLocation_->setObjectName(QStringLiteral("SelectLocation"));
  // Editable so that typing filters through the completer; NoInsert keeps typed text from ever
  // becoming a new list item.
  selectLocation_->setEditable(true);
  selectLocation_->setInsertPolicy(QComboBox::NoInsert);
  selectLocation_->setMaxVisibleItems(20);
  selectLocation_->setMinimumWidth(320);
  // A long list: the box finds places by any part of the name as one types.
  auto* completer = new QCompleter(selectLocation_->model(), selectLocation_);
  completer->setObjectName(QStringLiteral("SelectLocationCompleter"));
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  selectLocation_->setCompleter(completer);
  // activated carries the row of the full list, which matches list_.entries one to one.
  connect(selectLocation_, &QComboBox::activated, this, &Location::SelectLocation_Click);
  // The completer's popup shows a filtered model whose rows are not list indices, so its choice
  // comes back as text and is matched to an index by chooseByName.
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this, &Location::chooseByName);
  // Both the combo and its line edit are watched, so a focus arriving either way selects the list
  // text.
  selectLocation_->lineEdit()->installEventFilter(this);
  selectLocation_->installEventFilter(this);

  wxtideLocations_ = new QCheckBox(QStringLiteral(" WXTIDE32"), this);
  wxtideLocations_->setObjectName(QStringLiteral("WXTIDE_Locations"));
  wxtideLocations_->setToolTip(QStringLiteral("List the tide stations instead of the places"));
  // The checked state goes straight in as the stations flag: ticking reloads the station file,
  // unticking the CSV, and either reload empties every field.
  connect(wxtideLocations_, &QCheckBox::toggled, this, &Location::loadList);

  latitudeTxt_ = valueLabel(QStringLiteral("LatitudeTxt"), this);
  locLatDir_ = valueLabel(QStringLiteral("LocLatDir"), this);
  hemisphereTxt_ = valueLabel(QStringLiteral("HemisphereTxt"), this);
  longitudeTxt_ = valueLabel(QStringLiteral("LongitudeTxt"), this);
  locLonDir_ = valueLabel(QStringLiteral("LocLonDir"), this);
  tmZone_ = new QLabel(QStringLiteral("TmZone"), this);
  tmZone_->setObjectName(QStringLiteral("TmZone"));
  timeZnTxt_ = valueLabel(QStringLiteral("TimeZnTxt"), this);
  for (QLabel* l : {locLatDir_, locLonDir_}) {
    l->setMinimumWidth(14);
  }

  // Nine characters per coordinate box, counted as MaxCharacters counts them.
  latitudeSetting_ = textBox(QStringLiteral("LatitudeSetting"), 9, this);
  longitudeSetting_ = textBox(QStringLiteral("LongitudeSetting"), 9, this);
  latitudeSetting_->setToolTip(QStringLiteral("Degrees, or degrees:minutes:seconds"));
  longitudeSetting_->setToolTip(QStringLiteral("Degrees, or degrees:minutes:seconds"));
  latSetDirCmd_ = new QPushButton(QStringLiteral("N"), this);
  latSetDirCmd_->setObjectName(QStringLiteral("LatSetDirCmd"));
  lonSetDirCmd_ = new QPushButton(QStringLiteral("E"), this);
  lonSetDirCmd_->setObjectName(QStringLiteral("LonSetDirCmd"));
  // No limit (0) for the name.
  locationName_ = textBox(QStringLiteral("LocationName"), 0, this);
  nameLabel_ = new QLabel(this);
  nameLabel_->setObjectName(QStringLiteral("NameLabel"));
  // Hidden except in station mode, where it stands in the same grid cell as the name box.
  nameLabel_->hide();
  locationAbbrev_ = textBox(QStringLiteral("LocationAbbrev"), 9, this);
  okCommand_ = new QPushButton(QStringLiteral("OK"), this);
  okCommand_->setObjectName(QStringLiteral("OKCommand"));
  cancelCommand_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelCommand_->setObjectName(QStringLiteral("CancelCommand"));
  for (QPushButton* b : {latSetDirCmd_, lonSetDirCmd_, okCommand_, cancelCommand_}) {
    b->setAutoDefault(false);
  }
  latSetDirCmd_->setFixedWidth(28);
  lonSetDirCmd_->setFixedWidth(28);
  // Each press flips the hemisphere letter between its two values; OK reads the letter as the
  // direction.
  connect(latSetDirCmd_, &QPushButton::clicked, this, [this] {
    latSetDirCmd_->setText(latSetDirCmd_->text() == QStringLiteral("N") ? QStringLiteral("S")
                                                                          : QStringLiteral("N"));
    okCommand_->setFocus();
  });
  connect(lonSetDirCmd_, &QPushButton::clicked, this, [this] {
    lonSetDirCmd_->setText(lonSetDirCmd_->text() == QStringLiteral("E") ? QStringLiteral("W")
                                                                          : QStringLiteral("E"));
    okCommand_->setFocus();
  });
  connect(okCommand_, &QPushButton::clicked, this, &Location::OKCommand_Click);
  connect(cancelCommand_, &QPushButton::clicked, this, &Location::CancelCommand_Click);
  // Watched for FocusIn so that entering any box selects its whole text.
  for (QLineEdit* box : {latitudeSetting_, longitudeSetting_, locationName_, locationAbbrev_}) {
    box->installEventFilter(this);
  }
  // Setting files quote these texts without escaping.
  RefuseDoubleQuotes(*locationName_);
  RefuseDoubleQuotes(*locationAbbrev_);

  // The chosen entry above, the setting that OK stores below.
  auto* entryFrame = new QGroupBox(QStringLiteral("List entry"), this);
  auto* entry = new QGridLayout(entryFrame);
  entry->addWidget(new QLabel(QStringLiteral("Latitude"), entryFrame), 0, 0);
  entry->addWidget(latitudeTxt_, 0, 1);
  entry->addWidget(locLatDir_, 0, 2);
  entry->addWidget(hemisphereTxt_, 0, 3, 1, 2);
  entry->addWidget(new QLabel(QStringLiteral("Longitude"), entryFrame), 1, 0);
  entry->addWidget(longitudeTxt_, 1, 1);
  entry->addWidget(locLonDir_, 1, 2);
  entry->addWidget(tmZone_, 1, 3);
  entry->addWidget(timeZnTxt_, 1, 4);
  entry->setColumnStretch(4, 1);
  auto* settingFrame = new QGroupBox(QStringLiteral("Location Setting"), this);
  auto* setting = new QGridLayout(settingFrame);
  setting->addWidget(new QLabel(QStringLiteral("Latitude"), settingFrame), 0, 0);
  setting->addWidget(latitudeSetting_, 0, 1);
  setting->addWidget(latSetDirCmd_, 0, 2);
  setting->addWidget(new QLabel(QStringLiteral("Longitude"), settingFrame), 1, 0);
  setting->addWidget(longitudeSetting_, 1, 1);
  setting->addWidget(lonSetDirCmd_, 1, 2);
  setting->addWidget(new QLabel(QStringLiteral("Location"), settingFrame), 2, 0);
  setting->addWidget(locationName_, 2, 1, 1, 3);
  // Same cell as locationName_; showStationMode shows exactly one of the two.
  setting->addWidget(nameLabel_, 2, 1, 1, 3);
  setting->addWidget(new QLabel(QStringLiteral("Abbreviation"), settingFrame), 3, 0);
  setting->addWidget(locationAbbrev_, 3, 1);
  setting->setColumnStretch(3, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(selectLocation_, 1);
  top->addWidget(wxtideLocations_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okCommand_);
  buttons->addWidget(cancelCommand_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(entryFrame);
  layout->addWidget(settingFrame);
  layout->addLayout(buttons);
  // The window takes the layout's size and cannot be resized; setVisible activates the layout
  // before placing the window so that this size is final.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// show() runs setVisible, which loads the list the first time.
void Location::open() {
  show();
  raise();
  activateWindow();
  // The activation step also runs here: an already active window gets no
  // new activation.
  Form_Activate();
  // The list has the focus first, its text ready to be typed over.
  selectLocation_->setFocus();
  selectLocation_->lineEdit()->selectAll();
}

bool Location::event(QEvent* event) {
  // Activations while hidden are ignored, so the checkbox is synced only for a visible window.
  if (event->type() == QEvent::WindowActivate && isVisible()) {
    Form_Activate();
  }
  return QWidget::event(event);
}

bool Location::eventFilter(QObject* watched, QEvent* event) {
  // For the combo itself the text to select is its line edit's; any other watched object that is
  // not a QLineEdit is let through untouched.
  if (event->type() == QEvent::FocusIn) {
    QLineEdit* box = qobject_cast<QLineEdit*>(watched);
    if (watched == selectLocation_) {
      box = selectLocation_->lineEdit();
    }
    if (box != nullptr) {
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
  }
  // Never consumes the event, so the focus change itself still happens.
  return QWidget::eventFilter(watched, event);
}

void Location::setVisible(bool visible) {
  // Loading, with the size and the stored place set before the window
  // system sees the window (placed later, the window manager would put the
  // inner corner there and the next OK would store a place a title bar
  // higher).
  if (visible && !loaded_) {
    // Set first so the one-time load runs once even though setVisible is called again on every
    // show and hide.
    loaded_ = true;
    // The tide-station choice exists only when the session names a tide command.
    wxtideLocations_->setVisible(!owner_.session().tideCommand.isEmpty());
    // Always loads the place list first; Form_Activate then ticks the box from the stored choice,
    // and that change reloads the station list.
    loadList(false);
    layout()->activate();
    placement_.restore(*this);
  }
  QWidget::setVisible(visible);
}

// Runs on every show, so edits left by a Cancel give way to the session's current place.
void Location::showEvent(QShowEvent* event) {
  Form_Paint();
  QWidget::showEvent(event);
}

// setChecked emits toggled only when the state changes, so a matching stored value leaves the list
// and fields as they are.
void Location::Form_Activate() {
  // The stations are offered only when the tide program is there.
  if (wxtideLocations_->isVisible()) {
    wxtideLocations_->setChecked(store_.read(keys::kUseTideStations) == "1");
  }
}

// Boxes hold magnitudes and the buttons hold the sign: latitude -33.5 shows the formatReal text
// for 33.5 with "S". A zero value counts as N or E.
void Location::Form_Paint() {
  const settings::LocationSetting& place = owner_.session().location;
  latitudeSetting_->setText(qs(settings::formatReal(std::fabs(place.latitude))));
  latSetDirCmd_->setText(place.latitude >= 0 ? QStringLiteral("N") : QStringLiteral("S"));
  longitudeSetting_->setText(qs(settings::formatReal(std::fabs(place.longitude))));
  lonSetDirCmd_->setText(place.longitude >= 0 ? QStringLiteral("E") : QStringLiteral("W"));
  locationName_->setText(qs(place.name));
  nameLabel_->setText(qs(place.name) + QLatin1Char(' '));
  locationAbbrev_->setText(qs(place.abbreviation));
}

void Location::clearFields() {
  for (QLabel* l : {latitudeTxt_, locLatDir_, hemisphereTxt_, longitudeTxt_, locLonDir_, timeZnTxt_,
                    nameLabel_}) {
    l->clear();
  }
  for (QLineEdit* box : {latitudeSetting_, longitudeSetting_, locationName_, locationAbbrev_}) {
    box->clear();
  }
}

// Station names come from the file and cannot be edited, and stations carry no zone, so the zone
// row is hidden.
void Location::showStationMode(bool stations) {
  locationName_->setVisible(!stations);
  locationName_->setEnabled(!stations);
  nameLabel_->setVisible(stations);
  tmZone_->setVisible(!stations);
  timeZnTxt_->setVisible(!stations);
}

void Location::loadList(bool stations) {
  clearFields();
  stations_ = stations;
  showStationMode(stations);
  const QString file = platform_.programFolder + QLatin1Char('/') + (stations ? kStationsName : kCsvName);
  // Each reader returns the entries and whether the file was found; a missing file leaves the list
  // empty and shows the notice below.
  list_ = stations ? settings::ReadStationListFile(ss(file)) : settings::ReadLocationCsvFile(ss(file));
  QStringList names;
  names.reserve(static_cast<qsizetype>(list_.entries.size()));
  for (const settings::ListEntry& entry : list_.entries) {
    names.append(qs(entry.shownName()));
  }
  // Refilling and resetting the index emit no signals to connected handlers while the blocker
  // lives.
  const QSignalBlocker block(selectLocation_);
  selectLocation_->clear();
  selectLocation_->addItems(names);
  selectLocation_->setCurrentIndex(-1);
  if (!list_.fileFound) {
    // For example " No list: location.csv is missing" when the CSV is absent.
    selectLocation_->setEditText(QStringLiteral(" No list: ") + (stations ? kStationsName : kCsvName) +
                                 QStringLiteral(" is missing"));
  } else {
    selectLocation_->setEditText(stations ? kStationListText : kProgramListText);
  }
}

void Location::chooseByName(const QString& name) {
  // Exact, case-sensitive match on the whole shown name. With duplicate names the first entry
  // wins, and no match does nothing.
  const int index = selectLocation_->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (index >= 0) {
    SelectLocation_Click(index);
  }
}

void Location::SelectLocation_Click(int index) {
  // Indices outside the loaded list, including -1 from an emptied combo, are ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= list_.entries.size()) {
    return;
  }
  const settings::ListEntry& entry = list_.entries[static_cast<std::size_t>(index)];
  const settings::EntryDisplay shown = settings::DescribeEntry(entry);
  latitudeTxt_->setText(qs(shown.latitude));
  locLatDir_->setText(qs(shown.latitudeDir));
  hemisphereTxt_->setText(qs(shown.hemisphere));
  longitudeTxt_->setText(qs(shown.longitude));
  locLonDir_->setText(qs(shown.longitudeDir));
  // In place mode the zone goes into the session now, while the store receives it only on OK.
  if (!stations_) {
    // The place's zone is in force at once; a tide station has none.
    settings::TimeZoneSetting& zone = owner_.session().zone;
    zone.sign = shown.zone.sign;
    zone.hours = shown.zone.hours;
    zone.minutes = shown.zone.minutes;
    timeZnTxt_->setText(qs(shown.zoneText));
  }
  // setText bypasses the nine-character validator, so longer entry texts stay whole.
  latitudeSetting_->setText(qs(shown.latitude));
  latSetDirCmd_->setText(qs(shown.latitudeDir));
  longitudeSetting_->setText(qs(shown.longitude));
  lonSetDirCmd_->setText(qs(shown.longitudeDir));
  locationName_->setText(qs(entry.shownName()));
  nameLabel_->setText(qs(entry.shownName()) + QLatin1Char(' '));
  locationAbbrev_->setText(qs(shown.abbreviation));
  {
    // Blocked so that setting the index does not re-enter through change signals.
    const QSignalBlocker block(selectLocation_);
    selectLocation_->setCurrentIndex(index);
  }
  okCommand_->setFocus();
  // A choice from the completer's popup hands the focus back to the list
  // once the popup closes: take it to OK after that.
  QTimer::singleShot(0, okCommand_, [this] { okCommand_->setFocus(); });
}

void Location::message(const QString& text) {
  platform_.messages.show(this, QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok);
}

// Reads every field as text and leaves all parsing and range checks to CheckLocationForm.
void Location::OKCommand_Click() {
  settings::LocationForm form;
  form.name = ss(locationName_->text());
  form.latitude = ss(latitudeSetting_->text());
  form.longitude = ss(longitudeSetting_->text());
  form.latitudeDir = ss(latSetDirCmd_->text());
  form.longitudeDir = ss(lonSetDirCmd_->text());
  form.abbreviation = ss(locationAbbrev_->text());
  const settings::LocationCheck check = settings::CheckLocationForm(form);
  // Converted degrees:minutes:seconds stay in their boxes either way.
  latitudeSetting_->setText(qs(check.form.latitude));
  longitudeSetting_->setText(qs(check.form.longitude));
  // On failure nothing reaches the session or the store: the message is shown and the focus goes
  // to the field the check names.
  if (!check.ok) {
    message(qs(check.message));
    switch (check.focus) {
      case settings::LocationField::List:
        selectLocation_->setFocus();
        break;
      case settings::LocationField::Longitude:
        longitudeSetting_->setFocus();
        break;
      case settings::LocationField::Latitude:
        latitudeSetting_->setFocus();
        break;
      case settings::LocationField::None:
        break;
    }
    return;
  }
  // The abbreviation as the check returned it is shown only on success.
  locationAbbrev_->setText(qs(check.form.abbreviation));

  SessionSettings& session = owner_.session();
  settings::LocationSetting& place = session.location;
  place.latitude = check.place.latitude;
  place.longitude = check.place.longitude;
  place.name = check.place.name;
  place.abbreviation = check.place.abbreviation;
  store_.save(keys::kLongitude, settings::formatReal(place.longitude));
  store_.save(keys::kLatitude, settings::formatReal(place.latitude));
  store_.save(keys::kLocationDesc, place.name);
  store_.save(keys::kLocationAbbrev, place.abbreviation);
  // The window's position is saved with the place, only on OK.
  placement_.store(*this);

  // A confirmed place never keeps daylight saving.
  session.zone.daylightSaving = 0;
  store_.save(keys::kDayLightSaving, "0");
  // Stores whatever zone the session holds, which is the last place picked or the one from
  // earlier.
  store_.save(keys::kTimeZoneHrs, std::to_string(session.zone.hours));
  store_.save(keys::kTimeZoneMin, std::to_string(session.zone.minutes));
  store_.save(keys::kTimeZoneSgn, session.zone.sign);
  const bool stations = wxtideLocations_->isChecked();
  store_.save(keys::kUseTideStations, stations ? "1" : "0");

  // The hemisphere is put into the session before the owner redraws its setting panels.
  place.hemisphere = check.place.hemisphere;
  owner_.showSettingPanels();
  store_.save(keys::kHemisphere, place.hemisphere);

  Q_EMIT owner_.solunarInformationRefreshRequested();
  // After the refresh request, the owner's reset is started; a station choice then also asks for
  // the time zone.
  owner_.resetVantor().start();
  if (stations) {
    // Tide stations carry no zone: the user sets it next.
    Q_EMIT owner_.timeZoneRequested();
  }
  close();
}

// Closes without storing; the next show repaints the boxes from the session.
void Location::CancelCommand_Click() { close(); }

void Location::closeEvent(QCloseEvent* event) {
  // The title bar's close is Cancel: nothing is stored.
  if (RouteTitleBarClose(*this, event, [this] { CancelCommand_Click(); })) {
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace quillmoor::ui
