/*
 * Builds and runs the setup guide window: nine clickable step headings grouped under three bold
 * captions, each with its step number and a "?" help link, then a start-up checkbox, an OK button
 * and a one-line status bar. buildWindow lays all of it out once with fixed pixel geometry, and
 * loadAndShow refreshes it at each opening, greying steps 5 to 7 in gradient mode. A heading click
 * closes the owner's other editor windows, then opens that step's editor through the owner's named
 * menu actions or calls the owner directly, and bolds that step's number. Hover is tracked by an
 * event filter on the headings and the OK button, which lights one heading and writes its hint to
 * the status line. OK stores the checkbox as "Y" or "N" and the window position, then closes.
 */
#include "ui/tips.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "settings/catalogue.h"
#include "settings/value_parse.h"
#include "ui/setting_files.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

// Layout in logical pixels.
constexpr int kWidth = 300;
constexpr int kMargin = 10;
constexpr int kRowHeight = 24;
constexpr int kBandHeight = 20;
constexpr int kNumberWidth = 36;
// kHeadingX = 10 + 36 + 6 = 52 and kHelpX = 52 + 190 + 10 = 252, so the 24-pixel help link ends at
// 276, inside the 290 that the right margin leaves.
constexpr int kHeadingX = kMargin + kNumberWidth + 6;
constexpr int kHeadingWidth = 190;
constexpr int kHelpX = kHeadingX + kHeadingWidth + 10;

const QString kLoadedStatus = QStringLiteral("Click on a Step Heading to Setup");
const QString kOkStatus = QStringLiteral("Finish Setup and Exit");

// Grey boxes (808080) with light blue text (C0C0FF); white under the mouse.
const char* const kHeadingStyle =
    "QLabel { background: #808080; color: %1; border: 1px solid #606060; padding-left: 2px; }"
    "QLabel:disabled { color: #b0b0b0; }";

// Bands: the steps they group, first and last.
struct Band {
  const char* caption;
  int first;
  int last;
};
// first and last are 1-based and inclusive, and buildWindow turns each step into index step - 1 of
// kSetupStepTable and of the widget arrays. A step that no band names keeps a null entry in
// numbers_ and headings_, which number() and heading() would then hand out.
constexpr std::array<Band, 3> kBands{{
    {"  LOCALE SETUP", 1, 4},
    {"  PHASE SETUP", 5, 7},
    {"  FINALIZE", 8, 9},
}};

// The other windows a step closes before it acts.
constexpr std::array<OwnedWindow, 8> kClosedByAStep{
    OwnedWindow::PhaseSettings,   OwnedWindow::TimeZone,      OwnedWindow::ReportHeadings,
    OwnedWindow::PhaseCategories, OwnedWindow::SolunarTime,   OwnedWindow::SolunarEffect,
    OwnedWindow::SolunarInformation, OwnedWindow::Location};

}  // namespace

StepHeading::StepHeading(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // WA_Hover makes Qt send hover and enter events to the label; the heading is then lit through
  // Tips::eventFilter, which sees those events.
  setAttribute(Qt::WA_Hover, true);
  setCursor(Qt::PointingHandCursor);
  restyle();
}

void StepHeading::setLit(bool lit) {
  // lightHeading calls setLit on all nine headings at every hover, so an unchanged state skips
  // rebuilding the style sheet.
  if (lit_ != lit) {
    lit_ = lit;
    restyle();
  }
}

void StepHeading::restyle() {
  // %1 becomes the text colour: for example, lit gives "color: #ffffff" and unlit gives "color:
  // #c0c0ff". The :disabled rule overrides either colour while the label is greyed.
  setStyleSheet(QString::fromLatin1(kHeadingStyle)
                    .arg(lit_ ? QStringLiteral("#ffffff") : QStringLiteral("#c0c0ff")));
}

void StepHeading::mousePressEvent(QMouseEvent* event) {
  // clicked is emitted on the press itself, not on release, and only for the left button; any
  // other button goes to QLabel.
  if (event->button() == Qt::LeftButton) {
    Q_EMIT clicked();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void StepHeading::changeEvent(QEvent* event) {
  // A heading that gets disabled while lit, as steps 5 to 7 can in gradient mode, is unlit here so
  // it doesn't stay white.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    setLit(false);
  }
  QLabel::changeEvent(event);
}

Tips::Tips(Vantor& owner, settings::SettingsStore& store, const Platform& platform,
           SettingFiles& settingFiles)
    : QWidget(&owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      owner_(owner),
      store_(store),
      platform_(platform),
      settingFiles_(settingFiles),
      placement_(store, keys::kTipsPosition) {
  setObjectName(QStringLiteral("Tips"));
  setWindowTitle(QStringLiteral("Setup"));
  buildWindow();
}

void Tips::buildWindow() {
  setMouseTracking(true);
  QFont bandFont = font();
  bandFont.setBold(true);

  // y is the top edge of the next row. Traced: 30 after the STEP caption, 154, 254 and 330 after
  // the three bands, 366 after the OK row and 388 after the status bar, which becomes the fixed
  // height.
  int y = kMargin;
  auto* stepCaption = new QLabel(QStringLiteral("STEP"), this);
  stepCaption->setObjectName(QStringLiteral("StepCaption"));
  stepCaption->setFont(bandFont);
  stepCaption->setAlignment(Qt::AlignCenter);
  stepCaption->setGeometry(kMargin, y, kNumberWidth, 18);
  y += 20;

  for (const Band& band : kBands) {
    auto* caption = new QLabel(QString::fromLatin1(band.caption), this);
    caption->setObjectName(QStringLiteral("Band_%1").arg(band.first));
    caption->setFont(bandFont);
    caption->setStyleSheet(QStringLiteral("QLabel { background: #34507a; color: white; }"));
    caption->setGeometry(kMargin, y, kWidth - 2 * kMargin, kBandHeight);
    y += kBandHeight + 4;
    for (int step = band.first; step <= band.last; ++step) {
      // step 1 maps to index 0. The same index fills numbers_, headings_ and helpLinks_, so
      // heading(step) and number(step) can find them.
      const auto u = static_cast<std::size_t>(step - 1);
      const SetupStep& s = kSetupStepTable[u];

      auto* number = new QLabel(QString::number(step), this);
      number->setObjectName(QStringLiteral("StepNumber_%1").arg(step));
      number->setAlignment(Qt::AlignCenter);
      number->setGeometry(kMargin, y, kNumberWidth, kRowHeight - 4);
      numbers_[u] = number;

      auto* heading = new StepHeading(QString::fromLatin1(s.heading), this);
      heading->setObjectName(QStringLiteral("StepHeading_%1").arg(step));
      heading->setGeometry(kHeadingX, y, kHeadingWidth, kRowHeight - 4);
      // The filter lets Tips::eventFilter see each heading's Enter event and update the lit
      // heading and the status hint.
      heading->installEventFilter(this);
      // step is captured by value, so each heading reports its own number even after the loop has
      // moved on.
      connect(heading, &StepHeading::clicked, this, [this, step] { StepHeading_Click(step); });
      headings_[u] = heading;

      // The href only makes the "?" a clickable link. The lambda ignores the href and lets
      // openHelp build the full path from the table.
      auto* help = new QLabel(QStringLiteral("<a href=\"%1\">?</a>").arg(QLatin1String(s.helpPage)),
                              this);
      help->setObjectName(QStringLiteral("StepHelp_%1").arg(step));
      help->setToolTip(QStringLiteral("Help on this step"));
      help->setTextFormat(Qt::RichText);
      help->setAlignment(Qt::AlignCenter);
      help->setGeometry(kHelpX, y, 24, kRowHeight - 4);
      connect(help, &QLabel::linkActivated, this, [this, step] { openHelp(step); });
      helpLinks_[u] = help;
      y += kRowHeight;
    }
    y += 4;
  }

  displayAtStart_ = new QCheckBox(QStringLiteral("Display Setup at Start"), this);
  displayAtStart_->setObjectName(QStringLiteral("DisplayAtStart"));
  displayAtStart_->setGeometry(kMargin, y + 4, 180, 22);
  okCommand_ = new QPushButton(QStringLiteral("OK"), this);
  okCommand_->setObjectName(QStringLiteral("OKCommand"));
  okCommand_->setGeometry(kWidth - kMargin - 80, y, 80, 28);
  // The filter lets the OK button's Enter event set kOkStatus in eventFilter.
  okCommand_->installEventFilter(this);
  connect(okCommand_, &QPushButton::clicked, this, &Tips::OKCommand_Click);
  y += 36;

  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setFrameShape(QFrame::StyledPanel);
  bar->setFrameShadow(QFrame::Sunken);
  bar->setGeometry(0, y, kWidth, 22);
  status_ = new QLabel(bar);
  status_->setObjectName(QStringLiteral("StatusText"));
  status_->setGeometry(4, 1, kWidth - 8, 20);
  y += 22;
  setFixedSize(kWidth, y);
}

QString Tips::statusText() const { return status_->text(); }

void Tips::loadAndShow() {
  for (int step : {5, 6, 7}) {
    // Steps 5 to 7 are Categories, Settings and Timing. They are disabled in gradient mode, and
    // changeEvent unlights them as a result.
    heading(step)->setEnabled(!owner_.gradientMode());
  }
  place();
  status_->setText(kLoadedStatus);
  // No step has number 0, so this unlights every heading.
  lightHeading(0);
  // The box is ticked again at each opening, so OK saves "Y" unless it was unticked during this
  // showing.
  displayAtStart_->setChecked(true);
  show();
  raise();
  activateWindow();
  setFocus();
}

void Tips::place() {
  // The guide counts as never placed only when both stored coordinates read as 0; any other stored
  // place is restored as it stands.
  const bool unplaced =
      settings::leadingInteger(store_.read(keys::kTipsPosition.top)) == 0 &&
      settings::leadingInteger(store_.read(keys::kTipsPosition.left)) == 0;
  if (!unplaced) {
    placement_.restore(*this);
    return;
  }
  // Never placed: the middle of the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    // The frame, title bar included, is centred on the usable part of the primary screen. With no
    // screen, the window stays where Qt puts it.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void Tips::StepHeading_Click(int step) {
  // This guard covers calls from outside as well; a greyed heading is ignored even when the call
  // comes directly from code.
  if (step < 1 || step > kSetupSteps || !heading(step)->isEnabled()) {
    return;
  }
  for (OwnedWindow role : kClosedByAStep) {
    if (QWidget* window = owner_.ownedWindow(role); window != nullptr && window->isVisible()) {
      window->close();
    }
  }
  switch (step) {
    case 1:
      triggerMenu("TimeZoneCntl");
      break;
    case 2:
      owner_.PanelClick(QStringLiteral("H"));
      break;
    case 3:
      triggerMenu("LocationCtl");
      break;
    case 4:
      showSolunarEffect();
      break;
    case 5:
      triggerMenu("CategoriesCtl");
      break;
    case 6:
      triggerMenu("PhaseSettingsCtl");
      break;
    case 7:
      owner_.PanelClick(QStringLiteral("A"));
      break;
    case 8:
      triggerMenu("ReportCtl");
      break;
    case 9:
      settingFiles_.SaveSettings();
      break;
    default:
      break;
  }
  // Only the clicked step's number is bold afterwards, which marks the step last taken.
  for (int n = 1; n <= kSetupSteps; ++n) {
    QFont f = number(n)->font();
    f.setBold(n == step);
    number(n)->setFont(f);
  }
}

void Tips::triggerMenu(const char* actionName) {
  // The editors open exactly as their menu items open them; an item that
  // is greyed out opens nothing here either.
  if (auto* action = owner_.findChild<QAction*>(QLatin1String(actionName))) {
    action->trigger();
  }
}

void Tips::showSolunarEffect() {
  // Cell 8 is used when no cell is selected. Otherwise the first selected cell's 1-based number is
  // used: for example, index 12 gives cell 13.
  int cell = 8;
  const auto& cells = owner_.model().cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].selected) {
      cell = static_cast<int>(i) + 1;
      break;
    }
  }
  // DayofMonth_Click selects the cell and emits solunarInformationRequested. The effect button is
  // pressed only if the information window is visible afterwards.
  owner_.DayofMonth_Click(cell);
  auto* info = qobject_cast<SunMoonInfo*>(owner_.ownedWindow(OwnedWindow::SolunarInformation));
  if (info != nullptr && info->isVisible()) {
    info->EffectButton_Click();
  }
}

void Tips::openHelp(int step) {
  const SetupStep& s = kSetupStepTable[static_cast<std::size_t>(step - 1)];
  // The page opened is <programFolder>/<helpPage>: for example, step 3 opens location.html beside
  // the program.
  platform_.browser.open(
      QUrl::fromLocalFile(platform_.programFolder + QLatin1Char('/') + QLatin1String(s.helpPage)));
}

void Tips::lightHeading(int step) {
  for (int n = 1; n <= kSetupSteps; ++n) {
    // A disabled heading is never lit, even when it is the step asked for.
    heading(n)->setLit(n == step && heading(n)->isEnabled());
  }
}

void Tips::OKCommand_Click() {
  // The owner reads this key into its tipsFlag when it is built, and shows the guide one second
  // after its first showing only when the key reads "Y".
  store_.save(keys::kTips, displayAtStart_->isChecked() ? "Y" : "N");
  placement_.store(*this);
  close();
}

void Tips::mouseMoveEvent(QMouseEvent* event) {
  // The empty area of the guide.
  lightHeading(0);
  status_->clear();
  QWidget::mouseMoveEvent(event);
}

void Tips::closeEvent(QCloseEvent* event) {
  // OKCommand_Click is handed over as the action for this close, so the flag and position can be
  // saved as when OK is pressed. When the call returns true, the base handler is skipped.
  if (RouteTitleBarClose(*this, event, [this] { OKCommand_Click(); })) {
    return;
  }
  QWidget::closeEvent(event);
}

bool Tips::eventFilter(QObject* watched, QEvent* event) {
  // Only Enter events are handled here. Leaving a heading for the empty window is handled by
  // mouseMoveEvent, which clears the light and the status text.
  if (event->type() == QEvent::Enter) {
    if (watched == okCommand_) {
      status_->setText(kOkStatus);
    }
    for (int n = 1; n <= kSetupSteps; ++n) {
      if (watched == heading(n) && heading(n)->isEnabled()) {
        lightHeading(n);
        status_->setText(QString::fromLatin1(kSetupStepTable[static_cast<std::size_t>(n - 1)].hint));
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The guide is built once and loaded again at every opening.
void Vantor::showSetupGuide() {
  auto* tips = qobject_cast<Tips*>(ownedWindow(OwnedWindow::SetupGuide));
  // When no setup guide is registered, or the registered window isn't a Tips, a new one is built
  // and registered. Either way it is reloaded, so every opening starts unlit with the box ticked.
  if (tips == nullptr) {
    tips = new Tips(*this, store_, platform_, *settingFiles_);
    setOwnedWindow(OwnedWindow::SetupGuide, tips);
  }
  tips->loadAndShow();
}

}  // namespace quillmoor::ui
