/*
 * Builds and runs the Time Zone window: a plus/minus pair, hour and minute spinners with their
 * labels, a daylight-saving box, and OK, Cancel and Apply. Each time the window is shown,
 * Form_Paint reloads the stored zone into the owner's session setting and into the controls. While
 * it does so, FORM_LOADING is set, so the change handlers update texts but move no focus and clear
 * no minutes. Apply copies the controls into the session and has the owner recompute; OK also
 * saves the zone and the window position. Cancel and the title-bar close reload the stored zone
 * and recompute. The first show also sizes the window and restores its place before the window
 * system sees it.
 */
#include "ui/zone.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "settings/catalogue.h"
#include "settings/place.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

const QString kCaption = QStringLiteral("Time Zone");

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Pads to two digits with a leading zero: 5 gives "05" and 12 gives "12". The labels hold these
// texts, and shownHours and shownMinutes read them back with toInt.
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// A vertical scroll bar's upper arrow (and the Up key) is its "sub" step,
// whichever way its value is drawn: here it raises the value.
int stepOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
      return 1;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
      return -1;
    // Drags and other actions return 0, and the actionTriggered handlers then leave the bar's own
    // move as it is.
    default:
      return 0;
  }
}

// A vertical scroll bar used as an up/down spinner over 0..maximum.
QScrollBar* spinner(const QString& name, int maximum, QWidget* parent) {
  auto* bar = new QScrollBar(Qt::Vertical, parent);
  bar->setObjectName(name);
  bar->setRange(0, maximum);
  bar->setSingleStep(1);
  // The page step equals the single step, so a click in the trough moves by one, the same as an
  // arrow.
  bar->setPageStep(1);
  // Larger values sit higher, as the upper arrow raises them.
  bar->setInvertedAppearance(true);
  bar->setFixedSize(16, 34);
  return bar;
}

}  // namespace

// The owner is also the Qt parent, so the window is destroyed with it. The flags leave only a
// title and a close button.
Zone::Zone(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : QWidget(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      store_(store),
      platform_(platform),
      placement_(store, keys::kZonePosition) {
  setObjectName(QStringLiteral("Zone"));
  setWindowTitle(kCaption);
  buildWindow();
  // Registers this window with the owner. After that, the owner's timeZoneRequested signal shows
  // it through open().
  owner_.setOwnedWindow(OwnedWindow::TimeZone, this);
  connect(&owner_, &Vantor::timeZoneRequested, this, &Zone::open);
}

Zone::~Zone() = default;

// Creates every control, wires its signals and lays the window out. It runs once, from the
// constructor, before any stored value is loaded.
void Zone::buildWindow() {
  auto* systemFrame = new QGroupBox(QStringLiteral("Your System"), this);
  displayTimeZoneBias_ = new QLabel(systemFrame);
  displayTimeZoneBias_->setObjectName(QStringLiteral("DisplayTimeZoneBias"));
  displayTimeZoneBiasDesc_ = new QLabel(systemFrame);
  displayTimeZoneBiasDesc_->setObjectName(QStringLiteral("DisplayTimeZoneBiasDesc"));
  zoneDefault_ = new QPushButton(QStringLiteral("Use"), systemFrame);
  zoneDefault_->setObjectName(QStringLiteral("ZoneDefault"));
  zoneDefault_->setToolTip(QStringLiteral("Use the operating system's standard zone"));
  auto* systemLayout = new QGridLayout(systemFrame);
  systemLayout->addWidget(displayTimeZoneBias_, 0, 0);
  // The Use button spans both rows of the system frame, centred beside the offset and its
  // description.
  systemLayout->addWidget(zoneDefault_, 0, 1, 2, 1, Qt::AlignVCenter);
  systemLayout->addWidget(displayTimeZoneBiasDesc_, 1, 0);
  systemLayout->setColumnStretch(0, 1);

  auto* ownFrame = new QGroupBox(QStringLiteral("Quillmoor"), this);
  auto* gmt = new QLabel(QStringLiteral("GMT"), ownFrame);
  biasPlus_ = new QPushButton(QStringLiteral("+"), ownFrame);
  biasPlus_->setObjectName(QStringLiteral("BiasPlus"));
  biasMinus_ = new QPushButton(QStringLiteral("-"), ownFrame);
  biasMinus_->setObjectName(QStringLiteral("BiasMinus"));
  // The group is exclusive, so checking one sign unchecks the other, and one sign is down once
  // biasPlus_ is checked below.
  bias_ = new QButtonGroup(this);
  bias_->setExclusive(true);
  for (QPushButton* b : {biasPlus_, biasMinus_}) {
    b->setCheckable(true);
    b->setFixedWidth(28);
    bias_->addButton(b);
    // The state before the click tells a press from a release.
    connect(b, &QPushButton::pressed, this, [this] {
      signBeforeClick_ = biasPlus_->isChecked() ? QStringLiteral("+") : QStringLiteral("-");
    });
    // clicked arrives after pressed, so biasClicked compares the sign clicked with the one
    // recorded at the press.
    connect(b, &QPushButton::clicked, this, [this, b] { biasClicked(b); });
  }
  biasPlus_->setChecked(true);

  // Placeholder texts only; Form_Paint overwrites both labels before the window is first shown.
  zoneHrs_ = new QLabel(QStringLiteral("10"), ownFrame);
  zoneHrs_->setObjectName(QStringLiteral("ZoneHrs"));
  zoneMins_ = new QLabel(QStringLiteral("00"), ownFrame);
  zoneMins_->setObjectName(QStringLiteral("ZoneMins"));
  for (QLabel* l : {zoneHrs_, zoneMins_}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(28, 22);
  }
  // Hours run 0..kMaxZoneHours and minutes 0..59.
  zoneHrScroll_ = spinner(QStringLiteral("ZoneHrScroll"), settings::kMaxZoneHours, ownFrame);
  zoneMinScroll_ = spinner(QStringLiteral("ZoneMinScroll"), 59, ownFrame);
  // Arrow and page actions are redirected: the position StepZoneHours returns from the current
  // value and the step direction replaces the bar's own step.
  connect(zoneHrScroll_, &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (const int delta = stepOf(action); delta != 0) {
      zoneHrScroll_->setSliderPosition(settings::StepZoneHours(zoneHrScroll_->value(), delta));
    }
  });
  // Minute steps also pass the hours shown, so the step rule for minutes can depend on them.
  connect(zoneMinScroll_, &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (const int delta = stepOf(action); delta != 0) {
      zoneMinScroll_->setSliderPosition(
          settings::StepZoneMinutes(shownHours(), zoneMinScroll_->value(), delta));
    }
  });
  // Runs on any change of the hour value, from a step or from setHours. It refreshes the label
  // first, because the minute handler reads the hours from that label.
  connect(zoneHrScroll_, &QScrollBar::valueChanged, this, [this](int v) {
    zoneHrs_->setText(twoDigits(v));
    // Stepping to 12 hours clears the minutes; a stored 12:45 (Chatham
    // Islands) is shown as it is.
    if (v == settings::kMaxZoneHours && !FORM_LOADING) {
      setMinutes(0);
    }
    afterChange();
  });
  connect(zoneMinScroll_, &QScrollBar::valueChanged, this, [this](int v) {
    // While twelve hours are shown, any nonzero minute is set back to 0. That setValue re-enters
    // this handler with 0, and that second call updates the label.
    if (shownHours() == settings::kMaxZoneHours && v != 0 && !FORM_LOADING) {
      zoneMinScroll_->setValue(0);  // no minutes beyond twelve hours
      return;
    }
    zoneMins_->setText(twoDigits(v));
    afterChange();
  });

  dayLightSaving_ = new QCheckBox(QStringLiteral("Adjust for Daylight Saving"), ownFrame);
  dayLightSaving_->setObjectName(QStringLiteral("DayLightSaving"));
  // Only a user click enables Apply here; setChecked in Form_Paint emits no clicked signal.
  connect(dayLightSaving_, &QCheckBox::clicked, this, [this] {
    if (isVisible()) {
      apply_->setEnabled(true);
      apply_->setFocus();
    }
  });
  timeZoneBiasDesc_ = new QLabel(ownFrame);
  timeZoneBiasDesc_->setObjectName(QStringLiteral("TimeZoneBiasDesc"));

  auto* signs = new QVBoxLayout;
  signs->setSpacing(2);
  signs->addWidget(biasPlus_);
  signs->addWidget(biasMinus_);
  auto* spin = new QHBoxLayout;
  spin->addWidget(gmt);
  spin->addLayout(signs);
  spin->addSpacing(8);
  spin->addWidget(zoneHrs_);
  spin->addWidget(zoneHrScroll_);
  spin->addWidget(new QLabel(QStringLiteral(":"), ownFrame));
  spin->addWidget(zoneMins_);
  spin->addWidget(zoneMinScroll_);
  spin->addStretch(1);
  auto* ownLayout = new QVBoxLayout(ownFrame);
  ownLayout->addLayout(spin);
  ownLayout->addWidget(dayLightSaving_);
  ownLayout->addWidget(timeZoneBiasDesc_);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("OKCommand"));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("CancelCommand"));
  apply_ = new QPushButton(QStringLiteral("Apply"), this);
  apply_->setObjectName(QStringLiteral("ApplyCommand"));
  for (QPushButton* b : {ok_, cancel_, apply_, zoneDefault_}) {
    b->setAutoDefault(false);
  }
  connect(zoneDefault_, &QPushButton::clicked, this, &Zone::ZoneDefault_Click);
  connect(ok_, &QPushButton::clicked, this, &Zone::OK_Click);
  connect(cancel_, &QPushButton::clicked, this, &Zone::Cancel_Click);
  connect(apply_, &QPushButton::clicked, this, &Zone::Apply_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(apply_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(systemFrame);
  layout->addWidget(ownFrame);
  layout->addLayout(buttons);
  // SetFixedSize fixes the window to the layout's size hint. The user cannot resize it, and
  // activate() in setVisible yields the final size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// show() goes through setVisible, which loads and places the window the first time. raise and
// activate bring an already open window forward.
void Zone::open() {
  show();
  raise();
  activateWindow();
}

// The labels, not the scroll bars, hold the values shown; "07" reads as 7.
int Zone::shownHours() const { return zoneHrs_->text().toInt(); }
int Zone::shownMinutes() const { return zoneMins_->text().toInt(); }

// Sets the bar first; its valueChanged signal also sets the label. The second setText covers an
// unchanged value, where no signal comes.
void Zone::setHours(int hours) {
  zoneHrScroll_->setValue(hours);
  zoneHrs_->setText(twoDigits(hours));
}

void Zone::setMinutes(int minutes) {
  zoneMinScroll_->setValue(minutes);
  zoneMins_->setText(twoDigits(minutes));
}

// The common tail of every spinner change. Focus moves to Apply only outside Form_Paint.
void Zone::afterChange() {
  apply_->setEnabled(true);
  refreshBiasText();
  if (!FORM_LOADING) {
    apply_->setFocus();
  }
}

void Zone::refreshBiasText() {
  const std::string sign = biasPlus_->isChecked() ? "+" : "-";
  timeZoneBiasDesc_->setText(qs(settings::ZoneBiasText(sign, shownHours(), shownMinutes())));
}

// Handles clicked. Clicking the sign already down keeps the description and only moves focus; a
// change of sign refreshes the description. Either way, Apply stays enabled unless 00:00 is shown,
// where plus and minus give the same offset.
void Zone::biasClicked(QPushButton* button) {
  const QString sign = button == biasPlus_ ? QStringLiteral("+") : QStringLiteral("-");
  if (sign == signBeforeClick_) {
    // The button that was down stays down.
    apply_->setFocus();
  } else {
    refreshBiasText();
  }
  apply_->setEnabled(!(zoneHrs_->text() == QStringLiteral("00") && zoneMins_->text() == QStringLiteral("00")));
}

// Reads the operating system's standard offset and name into system_, which ZoneDefault_Click uses
// later, and shows both in the top frame.
void Zone::readSystemZone() {
  system_ = settings::SystemZoneOf(platform_.zone.standardOffsetSeconds(),
                                   platform_.zone.standardName().toStdString());
  displayTimeZoneBias_->setText(qs(system_.text()));
  displayTimeZoneBiasDesc_->setText(qs(system_.name));
}

// Copies the stored zone field by field into the owner's session setting, and from there into the
// controls. This discards any zone tried with Apply.
void Zone::Form_Paint() {
  FORM_LOADING = true;
  settings::TimeZoneSetting& zone = owner_.session().zone;
  const settings::TimeZoneSetting stored = settings::ReadTimeZone(store_);
  zone.hours = stored.hours;
  zone.minutes = stored.minutes;
  zone.sign = stored.sign;
  zone.daylightSaving = stored.daylightSaving;
  // Daylight saving is stored as an integer; only 1 checks the box.
  dayLightSaving_->setChecked(zone.daylightSaving == 1);
  setHours(zone.hours);
  setMinutes(zone.minutes);
  (zone.sign == "-" ? biasMinus_ : biasPlus_)->setChecked(true);
  readSystemZone();
  apply_->setEnabled(true);
  refreshBiasText();
  // Cleared last, so the handlers that setHours and setMinutes trigger run in loading mode.
  FORM_LOADING = false;
}

void Zone::setVisible(bool visible) {
  // Loading: the size and the stored place before the window system sees
  // the window; placed later, or resized by the texts painting fills in,
  // the window manager would put the inner corner there and the next OK
  // would store a place a title bar higher.
  if (visible && !loaded_) {
    loaded_ = true;
    Form_Paint();
    // activate() computes the fixed size from the texts just filled in, so restore() sees the
    // window's final outer size.
    layout()->activate();
    placement_.restore(*this);
  }
  QWidget::setVisible(visible);
}

// Reloads on every show, so a window hidden and shown again shows the stored zone. On the first
// show Form_Paint has already run in setVisible, and it runs again here.
void Zone::showEvent(QShowEvent* event) {
  Form_Paint();
  QWidget::showEvent(event);
}

// Puts the system offset into the controls without storing it; the system_ hours and minutes are
// texts parsed with toInt.
void Zone::ZoneDefault_Click() {
  (system_.sign == "-" ? biasMinus_ : biasPlus_)->setChecked(true);
  int hours = QString::fromStdString(system_.hours).toInt();
  if (hours > settings::kMaxZoneHours) {
    hours = 0;  // 13 and 14 hours wrap like a step past 12
  }
  setHours(hours);
  // At twelve hours the minutes are forced to 0: a system +12:45 shows 12:00, and +14:00 shows
  // +00:00. The spinner handlers then enable Apply if a value changed.
  setMinutes(hours == settings::kMaxZoneHours ? 0 : QString::fromStdString(system_.minutes).toInt());
  refreshBiasText();
  ok_->setFocus();
}

// Copies the controls into the owner's session setting; the sign becomes a one-character string.
void Zone::takeControls() {
  settings::TimeZoneSetting& zone = owner_.session().zone;
  zone.hours = shownHours();
  zone.minutes = shownMinutes();
  zone.daylightSaving = dayLightSaving_->isChecked() ? 1 : 0;
  zone.sign.assign(1, biasPlus_->isChecked() ? '+' : '-');
}

void Zone::Apply_Click() {
  // Busy pointer while the month is asked for again (nothing here throws).
  QApplication::setOverrideCursor(Qt::WaitCursor);
  takeControls();
  // Apply changes only the session. Nothing is saved, so Cancel or the next Form_Paint brings back
  // the stored zone.
  owner_.showSettingPanels();
  owner_.resetVantor().start();
  Q_EMIT owner_.solunarInformationRefreshRequested();
  ok_->setFocus();
  // Apply stays disabled until the next change re-enables it.
  apply_->setEnabled(false);
  QApplication::restoreOverrideCursor();
}

void Zone::OK_Click() {
  takeControls();
  owner_.resetVantor().start();
  owner_.showSettingPanels();
  const settings::TimeZoneSetting& zone = owner_.session().zone;
  // Unlike Apply, OK saves each field as text under its own key.
  store_.save(keys::kTimeZoneHrs, std::to_string(zone.hours));
  store_.save(keys::kTimeZoneMin, std::to_string(zone.minutes));
  store_.save(keys::kTimeZoneSgn, zone.sign);
  store_.save(keys::kDayLightSaving, std::to_string(zone.daylightSaving));
  // Stored while the window is still shown, so store() reads the frame on screen.
  placement_.store(*this);
  // The Solunar Information window, when open, shows the zone at once.
  Q_EMIT owner_.solunarInformationRefreshRequested();
  // This close() comes from the program and is not spontaneous, so closeEvent lets it through.
  close();
}

void Zone::restoreStoredZone() {
  Form_Paint();  // the stored zone back into the setting in force and the controls
  owner_.showSettingPanels();
  // Recomputes with the zone just reloaded, in the same order as OK.
  owner_.resetVantor().start();
  // A zone tried with Apply leaves the Solunar Information window too.
  Q_EMIT owner_.solunarInformationRefreshRequested();
}

void Zone::Cancel_Click() {
  restoreStoredZone();
  close();
}

// A title-bar close is ignored, and Cancel_Click runs just after; its own close() then passes
// through to QWidget::closeEvent.
void Zone::closeEvent(QCloseEvent* event) {
  // The title bar's close is Cancel.
  if (RouteTitleBarClose(*this, event, [this] { Cancel_Click(); })) {
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace quillmoor::ui
