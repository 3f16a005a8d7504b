/*
 * The Solunar Effect window, a tool window owned by the Solunar Information window, shows the
 * day's major and minor activity periods, a chart, the tidal-range gauge and tide rows. Each
 * activation (showing, window activation, or a change of a length or the shift) first asks the
 * TideProvider for tides, whose callback fills the tide area. It then runs
 * astro::ComputeSolunarEffect on the information window's current input while that window's clock
 * is paused. Hovering listed controls fills the status panel and a hint that takes the report
 * button's place, and moving over the background clears them. OK or the title-bar close stores the
 * lengths, shift and position, and the window deletes itself on close so the next opening starts
 * afresh.
 */
#include "ui/lunar_info.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QStyle>
#include <QStatusBar>

#include "settings/catalogue.h"
#include "settings/stored_values.h"
#include "ui/effect_widgets.h"
#include "ui/sun_moon_info.h"
#include "ui/tide_provider.h"
#include "ui/info_window_frame.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

// Takes pointer and length, so the view needs no terminating null.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Twips converted to pixels; at 15 twips a pixel the frames sit 14 px in, are 300 - 28 = 272 px
// wide, and the activity frame runs from y 12 to the tide frame at 150, 132 px tall.
constexpr int kWidth = kInfoWindowWidth;
constexpr int kHeight = kInfoWindowHeight;
constexpr int kStatusHeight = kInfoStatusHeight;
// How long a pressed-looking picture button stays down before ArrowTimer_Timer raises it.
constexpr int kArrowMs = 1000;
constexpr int kFrameX = 210 / kTwipsPerPixel;
constexpr int kFrameW = kWidth - 2 * kFrameX;
constexpr int kActivityY = 180 / kTwipsPerPixel;
constexpr int kTideY = 2250 / kTwipsPerPixel;
constexpr int kFrameH = kTideY - kActivityY - 6;

// Step ranges handed to PeriodSettings: the length scroll bars run from these minimums up to 24,
// and the shift slider from -10 to 10.
constexpr int kMajorMin = 8;
constexpr int kMinorMin = 4;
constexpr int kLengthMax = 24;
constexpr int kShiftMax = 10;

const QString kSpringNeapHint = QStringLiteral(
    "Spring tides are strongest with greater range and occur near the Full or New Moon. Neap "
    "tides are the weakest, have the lowest range and occur near each Quarter Moon.");
const QString kActivityAdjustment = QStringLiteral("Activity Time Adjustment");

// The tide provider's rows as the tide frame shows them.
TideArea tideAreaOf(const tides::TideDisplay& display) {
  TideArea area;
  for (std::size_t i = 0; i < area.rows.size(); ++i) {
    const tides::TideRow& row = display.rows[i];
    area.rows[i] = {qs(row.time), qs(row.height), qs(row.type), row.colour == tides::RowColour::White};
  }
  area.heightOrCurrent = qs(display.caption);
  area.description = qs(display.description);
  area.nextArrowVisible = display.nextVisible;
  return area;
}

// &H00FFC0C0& (blue-green-red) is #C0C0FF.
const QString kStyle = QStringLiteral(
    "QWidget#LunarInfo { background: #C0C0FF; }"
    "QLabel { color: #1C1C48; font-size: 11px; }"
    "QGroupBox { border: 1px solid #8080C8; border-radius: 5px; margin-top: 7px;"
    " font-size: 11px; font-weight: bold; color: #1C1C48; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 9px; padding: 0 3px; }"
    "QLabel[field=\"time\"] { background: black; color: #C0C0FF; border-radius: 2px;"
    " font-size: 9px; }"
    "QLabel[field=\"length\"] { font-size: 10px; }"
    "QLabel[field=\"caption\"] { font-size: 9px; }"
    "QLabel[field=\"tide\"] { background: black; font-size: 10px; }"
    "QLabel[field=\"tide\"][white=\"true\"] { color: white; }"
    "QLabel[field=\"tide\"][white=\"false\"] { color: #C0C0FF; }"
    "QLabel#LunarInfoDesc { color: #1C1C48; font-size: 9px; }"
    "QLabel#WxtideDesc { font-size: 9px; }"
    "QLabel#StatusPanel1 { font-size: 11px; padding-left: 3px; }"
    "QStatusBar { background: #E4E4F4; border-top: 1px solid #A0A0D0; }"
    "QStatusBar::item { border: none; }"
    "QPushButton#OkCmd { font-size: 11px; }");

}  // namespace

// A child of the information window, so it goes with it.
LunarInfo::LunarInfo(SunMoonInfo& info, Vantor& owner, settings::SettingsStore& store)
    : QWidget(&info, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      info_(info),
      owner_(owner),
      store_(store),
      placement_(store, keys::kLunarInfoPosition) {
  setObjectName(QStringLiteral("LunarInfo"));
  setWindowTitle(QStringLiteral("Solunar Effect"));
  // Lets the QWidget#LunarInfo background rule paint this plain QWidget.
  setAttribute(Qt::WA_StyledBackground, true);
  // Unloading forgets everything; the next opening loads afresh.
  setAttribute(Qt::WA_DeleteOnClose, true);
  setStyleSheet(kStyle);
  setFixedSize(kWidth, kHeight);
  // Moves over the bare window reach mouseMoveEvent without a button held.
  setMouseTracking(true);
  buildWindow();
  // The output file and its backup go to the per-user data folder.
  tideProvider_ = std::make_unique<TideProvider>(
      tideProgram_, owner_.session().tideCommand,
      QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
      [this](const tides::TideDisplay& display) { showTides(tideAreaOf(display)); });

  arrowTimer_.setObjectName(QStringLiteral("ArrowTimer"));
  arrowTimer_.setInterval(kArrowMs);
  connect(&arrowTimer_, &QTimer::timeout, this, &LunarInfo::ArrowTimer_Timer);

  // Load.
  placement_.restore(*this);
  // The shift is loaded here but the period lengths only at the first activation. The display is
  // set by hand because the change handler is connected afterwards.
  activitySlider_->setValue(settings::ReadStoredInteger(store_, keys::kActivityTimeAdjustment));
  activitySliderDisplay_->setText(qs(astro::ActivityShiftText(activitySlider_->value())));
  // Connected after the load so that loading is no adjustment.
  connect(majorScroll_, &QScrollBar::valueChanged, this, &LunarInfo::lengthChanged);
  connect(minorScroll_, &QScrollBar::valueChanged, this, &LunarInfo::lengthChanged);
  connect(activitySlider_, &QSlider::valueChanged, this, &LunarInfo::ActivitySlider_Change);
}

LunarInfo::~LunarInfo() = default;

void LunarInfo::buildWindow() {
  buildActivityFrame();
  buildTideFrame();

  // The bottom: the hint over the report button's place, and OK.
  constexpr int kButtonY = 4500 / kTwipsPerPixel;
  // The report button and the hint share one place; showHint and backgroundMove swap which of the
  // two shows.
  generateReport_ = new PictureButton(PictureButton::Glyph::Report, this);
  generateReport_->setObjectName(QStringLiteral("GenerateReport"));
  generateReport_->setGeometry(240 / kTwipsPerPixel, kButtonY, 44, 26);
  connect(generateReport_, &QAbstractButton::clicked, this, &LunarInfo::GenerateReport_Click);
  okCmd_ = new QPushButton(QStringLiteral("OK"), this);
  okCmd_->setObjectName(QStringLiteral("OkCmd"));
  okCmd_->setGeometry(kWidth - 14 - 54, kButtonY + 1, 54, 24);
  connect(okCmd_, &QPushButton::clicked, this, &LunarInfo::OkCmd_Click);

  lunarInfoDesc_ = new QLabel(this);
  lunarInfoDesc_->setObjectName(QStringLiteral("LunarInfoDesc"));
  lunarInfoDesc_->setGeometry(240 / kTwipsPerPixel, 4290 / kTwipsPerPixel, 2955 / kTwipsPerPixel,
                              675 / kTwipsPerPixel);
  lunarInfoDesc_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lunarInfoDesc_->setWordWrap(true);
  lunarInfoDesc_->setMouseTracking(true);
  lunarInfoDesc_->hide();

  // statusPanel_ is set by the helper and receives every hover text.
  QStatusBar* statusBar = AddInfoStatusBar(*this, statusPanel_);

  using K = HoverKind;
  addHover(okCmd_, K::StatusOnly, QStringLiteral("Close Solunar Effect"));
  addHover(generateReport_, K::StatusOnly, QStringLiteral("Click to Generate Solunar Report"));
  // The background, the frames and the chart clear what the controls showed.
  for (QObject* background : {static_cast<QObject*>(activityFrame_),
                              static_cast<QObject*>(chart_), static_cast<QObject*>(tideFrame_),
                              static_cast<QObject*>(statusBar)}) {
    background->installEventFilter(this);
  }
}

void LunarInfo::buildActivityFrame() {
  using K = HoverKind;
  activityFrame_ = new QGroupBox(QStringLiteral("Activity"), this);
  activityFrame_->setObjectName(QStringLiteral("SolunarCalcSolunarCalc"));
  activityFrame_->setGeometry(kFrameX, kActivityY, kFrameW, kFrameH);
  activityFrame_->setMouseTracking(true);
  // First, so that every label lies above it.
  chart_ = new ActivityChart(activityFrame_);

  // Optional field property: "time", "length" or "caption" picks the matching style rule.
  const auto label = [this](const QString& name, const QString& text, QRect where,
                            const char* field = nullptr,
                            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, activityFrame_);
    l->setObjectName(name);
    l->setGeometry(where);
    l->setAlignment(align);
    if (field != nullptr) {
      l->setProperty("field", QString::fromLatin1(field));
    }
    return l;
  };
  // Starts at its minimum; the stored length is applied on the first Activate.
  const auto scroll = [this](const QString& name, int minimum, QRect where) {
    auto* s = new QScrollBar(Qt::Horizontal, activityFrame_);
    s->setObjectName(name);
    s->setRange(minimum, kLengthMax);
    s->setValue(minimum);
    s->setSingleStep(1);
    s->setPageStep(4);
    s->setGeometry(where);
    return s;
  };

  // A row of texts above each bar: title, the two periods, the length.
  struct Row {
    const char* title;
    const char* titleName;
    const char* time1;
    const char* time2;
    const char* scrollName;
    const char* periodName;
    int minimum;
    int y;
  };
  // Rows at y 24 and 60 inside the frame; the order fills periodTexts_ as Major1, Major2, Minor1,
  // Minor2, the order showPeriods writes them in.
  const std::array<Row, 2> rows{{
      {"Major", "MajorLabel", "MajorTime1", "MajorTime2", "MajorScroll", "MajorPeriod", kMajorMin,
       24},
      {"Minor", "MinorLabel", "MinorTime1", "MinorTime2", "MinorScroll", "MinorPeriod", kMinorMin,
       60},
  }};
  std::array<QLabel*, 2> titles{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    titles[r] = label(QString::fromLatin1(row.titleName), QString::fromLatin1(row.title),
                      QRect(4, row.y, 34, 14));
    periodTexts_[2 * r] = label(QString::fromLatin1(row.time1), QString(),
                                QRect(36, row.y, 72, 14), "time", Qt::AlignCenter);
    periodTexts_[2 * r + 1] = label(QString::fromLatin1(row.time2), QString(),
                                    QRect(110, row.y, 72, 14), "time", Qt::AlignCenter);
    QScrollBar* s = scroll(QString::fromLatin1(row.scrollName), row.minimum,
                           QRect(185, row.y + 1, 36, 13));
    QLabel* length = label(QString::fromLatin1(row.periodName), QStringLiteral("0"),
                           QRect(221, row.y, 26, 14), "length");
    (r == 0 ? majorScroll_ : minorScroll_) = s;
    (r == 0 ? majorPeriod_ : minorPeriod_) = length;
  }
  addHover(titles[0], K::StatusAndHint,
           QStringLiteral("Usually longer but generally less intense than Minor Periods"),
           QStringLiteral("The major activity period occurs when the Moon is in an upper-transit "
                          "(MoonUp or 0 degrees azimuth) or in a lower-transit (MoonDown or 180 "
                          "degrees azimuth)."));
  addHover(titles[1], K::StatusAndHint,
           QStringLiteral("Usually shorter but generally more intense than Major Periods"),
           QStringLiteral("The minor activity period when the Moon is rising (MoonRise) or when "
                          "the Moon is setting (MoonSet) on the horizon."));
  // Indexed like periodTexts_.
  const std::array<const char*, 4> periodStatus{"Major Period 1", "Major Period 2",
                                                "Minor Period 1", "Minor Period 2"};
  for (std::size_t i = 0; i < periodTexts_.size(); ++i) {
    addHover(periodTexts_[i], K::StatusAndHint, QString::fromLatin1(periodStatus[i]));
  }
  addHover(majorPeriod_, K::StatusAndHint, QStringLiteral("Major Period Adjustment"));
  addHover(minorPeriod_, K::StatusAndHint, QStringLiteral("Minor Period Adjustment"));

  // The activity shift: a vertical slider, "-" (earlier) at the top and
  // "+" (later) at the bottom, between two thin strips.
  constexpr int kSliderX = 252;
  label(QStringLiteral("SliderMinus"), QStringLiteral("-"), QRect(kSliderX, 14, 18, 11), nullptr,
        Qt::AlignCenter);
  label(QStringLiteral("SliderPlus"), QStringLiteral("+"), QRect(kSliderX, 91, 18, 11), nullptr,
        Qt::AlignCenter);
  activitySlider_ = new QSlider(Qt::Vertical, activityFrame_);
  activitySlider_->setObjectName(QStringLiteral("ActivitySlider"));
  // Inverted appearance puts the minimum (-10) at the top under the "-" label, and inverted
  // controls make keys and wheel move the way it looks.
  activitySlider_->setRange(-kShiftMax, kShiftMax);
  activitySlider_->setInvertedAppearance(true);
  activitySlider_->setInvertedControls(true);
  activitySlider_->setTickPosition(QSlider::NoTicks);
  activitySlider_->setSingleStep(1);
  activitySlider_->setPageStep(2);
  activitySlider_->setGeometry(kSliderX, 25, 18, 66);
  auto* strip11 = label(QStringLiteral("Label11"), QString(), QRect(kSliderX - 3, 27, 2, 62));
  auto* strip12 = label(QStringLiteral("Label12"), QString(), QRect(kSliderX + 19, 27, 2, 62));
  for (QLabel* strip : {strip11, strip12}) {
    strip->setProperty("strip", true);
    strip->setStyleSheet(QStringLiteral("background: #9A9AE0;"));
  }
  activitySliderDisplay_ = label(QStringLiteral("ActivitySliderDisplay"), QStringLiteral("0"),
                                 QRect(kSliderX - 8, 104, 30, 13), "length", Qt::AlignCenter);
  for (QLabel* l : {activitySliderDisplay_, strip11, strip12}) {
    addHover(l, K::StatusAndHint, kActivityAdjustment);
  }

  // The hour scale under the axis: tens digits above units digits from 10
  // on. The three captions leave out the units of 10 and 11; they are
  // added so that every hour reads.
  const auto caption = [this](const QString& name, const QString& text, int firstHour, int lastHour,
                              int y) {
    const int left = static_cast<int>(ChartXOfMinutes(firstHour * 60.0) / kTwipsPerPixel) - 6;
    const int right = static_cast<int>(ChartXOfMinutes(lastHour * 60.0) / kTwipsPerPixel) + 6;
    auto* c = new AxisCaption(text, firstHour, activityFrame_);
    c->setObjectName(name);
    c->setProperty("field", QStringLiteral("caption"));
    c->setGeometry(left, y, right - left, 10);
    return c;
  };
  // Tens digits on the first line, units 9 px lower on the second.
  constexpr int kCaptionY = 1500 / kTwipsPerPixel + 1;
  auto* label1 = label(QStringLiteral("Label1"), QStringLiteral("Time"),
                       QRect(0, kCaptionY + 12, 27, 12), "length",
                       Qt::AlignLeft | Qt::AlignVCenter);
  auto* label17 =
      caption(QStringLiteral("Label17"), QStringLiteral("0  1  2  3  4  5  6  7  8  9  1  1"), 0,
              11, kCaptionY);
  auto* label4 =
      caption(QStringLiteral("Label4"), QStringLiteral("1  1  1  1  1  1  1  1  2  2  2  2  2"),
              12, 24, kCaptionY);
  auto* label6 =
      caption(QStringLiteral("Label6"), QStringLiteral("2  3  4  5  6  7  8  9  0  1  2  3  4"),
              12, 24, kCaptionY + 9);
  // Units of hours 10 and 11 on the second line, under the "1  1" ending Label17.
  auto* units = caption(QStringLiteral("Label17Units"), QStringLiteral("0  1"), 10, 11,
                        kCaptionY + 9);
  for (QLabel* l : {label1, static_cast<QLabel*>(label17), static_cast<QLabel*>(label4),
                    static_cast<QLabel*>(label6), static_cast<QLabel*>(units)}) {
    addHover(l, K::StatusAndHint, QStringLiteral("Activity Time"));
  }
}

void LunarInfo::buildTideFrame() {
  using K = HoverKind;
  tideFrame_ = new QGroupBox(QStringLiteral("Tide"), this);
  tideFrame_->setObjectName(QStringLiteral("Frame2"));
  // Runs from y 150 to 4230 twips, 132 px at 15 twips a pixel.
  tideFrame_->setGeometry(kFrameX, kTideY, kFrameW, 4230 / kTwipsPerPixel - kTideY);
  tideFrame_->setMouseTracking(true);

  auto* label15 = new QLabel(QStringLiteral("Range"), tideFrame_);
  label15->setObjectName(QStringLiteral("Label15"));
  label15->setGeometry(8, 14, 84, 13);
  label15->setAlignment(Qt::AlignCenter);
  rangeGauge_ = new RangeGauge(tideFrame_);
  rangeGauge_->setObjectName(QStringLiteral("RangeGauge"));
  rangeGauge_->setGeometry(8, 28, 84, 84);
  addHover(label15, K::StatusAndHint, QStringLiteral("Tide Range"), kSpringNeapHint);
  // The Gauge kind reads its status from the effect at hover time, so it follows the last
  // computation.
  addHover(rangeGauge_, K::Gauge, QString(), kSpringNeapHint);

  // The tide rows: four places, each shared by row i and row i + 4.
  constexpr int kColumnX = 104;
  auto* label13 = new QLabel(QStringLiteral("  Time"), tideFrame_);
  label13->setObjectName(QStringLiteral("Label13"));
  label13->setGeometry(kColumnX, 14, 44, 13);
  heightOrCurrent_ = new QLabel(QStringLiteral("    Height"), tideFrame_);
  heightOrCurrent_->setObjectName(QStringLiteral("HeightORCurrent"));
  heightOrCurrent_->setGeometry(kColumnX + 46, 14, 80, 13);
  for (std::size_t i = 0; i < tideRows_.size(); ++i) {
    // i % 4 places row i and row i + 4 on the same line; for example index 4 sits at y 30 with
    // index 0. Object names count from 1, as in TimeLabel1.
    const int y = 30 + 16 * static_cast<int>(i % 4);
    const std::array<std::pair<const char*, QRect>, 3> cells{{
        {"TimeLabel", QRect(kColumnX, y, 42, 14)},
        {"HeightLabel", QRect(kColumnX + 46, y, 86, 14)},
        {"TypeLabel", QRect(kColumnX + 136, y, 20, 14)},
    }};
    for (std::size_t c = 0; c < cells.size(); ++c) {
      auto* l = new QLabel(QStringLiteral(" "), tideFrame_);
      l->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(cells[c].first)).arg(i + 1));
      l->setProperty("field", QStringLiteral("tide"));
      l->setProperty("white", false);
      l->setAlignment(Qt::AlignCenter);
      l->setGeometry(cells[c].second);
      // Only the first page of four rows shows until the next arrow pages.
      l->setVisible(i < 4);
      tideRows_[i][c] = l;
    }
  }
  wxtideDesc_ = new QLabel(tideFrame_);
  wxtideDesc_->setObjectName(QStringLiteral("WxtideDesc"));
  wxtideDesc_->setGeometry(kColumnX, 96, kFrameW - kColumnX - 8, 24);
  wxtideDesc_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  wxtideDesc_->setWordWrap(true);
  currentNext_ = new PictureButton(PictureButton::Glyph::Next, tideFrame_);
  currentNext_->setObjectName(QStringLiteral("CurrentNext"));
  currentNext_->setGeometry(kFrameW - 34, 12, 28, 16);
  // Shown only when the provider's display says there is a next page.
  currentNext_->hide();
  connect(currentNext_, &QAbstractButton::clicked, this, &LunarInfo::CurrentNext_Click);

  // ShowTideHint.
  const QString tideHint = qs(tides::kTideHint);
  for (const auto& row : tideRows_) {
    for (QLabel* l : row) {
      addHover(l, K::StatusAndHint, qs(tides::kTideHintPanel), tideHint);
    }
  }
  for (QLabel* l : {heightOrCurrent_, label13, wxtideDesc_}) {
    addHover(l, K::StatusAndHint, qs(tides::kTideHintPanel), tideHint);
  }
  addHover(currentNext_, K::StatusOnly, qs(tides::kTideNextPanel));
}

// ---------------------------------------------------------------------------
// Hover.

void LunarInfo::addHover(QWidget* widget, HoverKind kind, QString status, QString hint) {
  hovers_.add(widget, kind, std::move(status), std::move(hint));
}

bool LunarInfo::eventFilter(QObject* watched, QEvent* event) {
  // A listed control's enter or move ends here with the table's stop decision. Anything else goes
  // on to the checks below.
  if (const auto stop =
          hovers_.handle(watched, event, [this](const Hover& hover) { hoverOver(hover); })) {
    return *stop;
  }
  // A move over a watched background clears the status and hint; over the tide frame it also
  // raises the next arrow.
  if (event->type() == QEvent::MouseMove) {
    backgroundMove(watched == tideFrame_);
  }
  // The description label acts on release, passing the click to the provider.
  if (watched == wxtideDesc_ && event->type() == QEvent::MouseButtonRelease) {
    WxtideDesc_Click();
  }
  return QWidget::eventFilter(watched, event);
}

void LunarInfo::hoverOver(const Hover& hover) {
  switch (hover.kind) {
    case HoverKind::StatusOnly:
      setStatusText(hover.status);
      break;
    case HoverKind::StatusAndHint:
      setStatusText(hover.status);
      showHint(hover.hint);
      break;
    case HoverKind::Gauge:
      // Reads the current description, not the entry's empty status.
      setStatusText(qs(effect_.TidalRangeDescription));
      showHint(hover.hint);
      break;
  }
}

void LunarInfo::showHint(const QString& text) {
  // While a report is being made the hint stays empty.
  const bool reporting = generateReport_->look() == PictureButton::Look::Down;
  lunarInfoDesc_->setText(reporting ? QString() : text);
  lunarInfoDesc_->show();
  // The hint and the report button share one place.
  generateReport_->hide();
}

// Restores the report button in the hint's place.
void LunarInfo::backgroundMove(bool overTideFrame) {
  setStatusText(QString());
  lunarInfoDesc_->clear();
  lunarInfoDesc_->hide();
  generateReport_->show();
  if (overTideFrame) {
    currentNext_->setLook(PictureButton::Look::Up);
  }
}

void LunarInfo::mouseMoveEvent(QMouseEvent* event) {
  backgroundMove(false);
  QWidget::mouseMoveEvent(event);
}

void LunarInfo::setStatusText(const QString& text) { statusPanel_->setText(text); }

QString LunarInfo::statusText() const { return statusPanel_->text(); }

// ---------------------------------------------------------------------------
// Activation and computation.

void LunarInfo::showForDay() {
  show();
  raise();
  activateWindow();
  // The activation event may come later or not at all (the window may be
  // active already); the day must be shown now.
  Activate();
}

bool LunarInfo::event(QEvent* event) {
  // No recomputation once closing has begun.
  if (event->type() == QEvent::WindowActivate && isVisible() && !unloading_) {
    Activate();
  }
  return QWidget::event(event);
}

void LunarInfo::Activate() {
  if (unloading_) {
    return;
  }
  // Tides are requested first, then the periods are computed, then the lengths shown.
  tideStep();
  // The Solunar Information clock must not move the moon between the
  // searches of the periods.
  QTimer& clock = info_.sunInfoUpdate();
  const bool running = clock.isActive();
  // Restarted only if it was running, so a stopped clock stays stopped.
  clock.stop();
  ComputeSolunarEffect();
  if (running) {
    clock.start();
  }
  if (!lengthsLoaded_) {
    // First activation since the load: the stored lengths. A changed value
    // shows itself and activates again through its change handling.
    lengthsLoaded_ = true;
    // The first compute used the minimums (8 and 4). A stored 12 for major emits valueChanged, and
    // lengthChanged then activates again with 12. lengthsLoaded_ is already set, so that does not
    // recurse further. An equal value emits nothing, and values outside the range are clamped by
    // the scroll bar.
    majorScroll_->setValue(settings::ReadStoredInteger(store_, keys::kActivityMajorPeriod));
    minorScroll_->setValue(settings::ReadStoredInteger(store_, keys::kActivityMinorPeriod));
  }
  showLengths();
  setStatusText(qs(effect_.TidalRangeDescription));
}

void LunarInfo::ComputeSolunarEffect() {
  const auto input = info_.currentInput();
  // Without input the previous results stay on screen.
  if (!input) {
    return;
  }
  astro::EffectInput in;
  in.year = input->year;
  in.month = input->month;
  in.day = input->day;
  in.moonAge = input->moonAge;
  in.zoneHours = input->zoneHours;
  in.daylightHours = input->daylightHours;
  in.longitude = input->longitude;
  in.latitude = input->latitude;
  astro::PeriodSettings settings;
  settings.MajorPeriodSteps = majorScroll_->value();
  settings.MinorPeriodSteps = minorScroll_->value();
  settings.ActivityShiftSteps = activitySlider_->value();
  // Fills effect_, which the gauge hover, the status text and the report read later.
  astro::ComputeSolunarEffect(effect_, info_.solunarState(), info_.solunarDay(), in, settings);
  showPeriods();
}

void LunarInfo::showPeriods() {
  const astro::SolunarPeriods& p = effect_.periods;
  const std::array<const std::string*, 4> texts{&p.MajorText1, &p.MajorText2, &p.MinorText1,
                                                &p.MinorText2};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    periodTexts_[i]->setText(qs(*texts[i]));
  }
  chart_->setBars(p);
  chart_->setSunMarks(effect_.sunRise, effect_.sunSet);
  rangeGauge_->setValue(effect_.RangeGauge);
}

void LunarInfo::showLengths() {
  majorPeriod_->setText(qs(astro::PeriodLengthText(majorScroll_->value())));
  minorPeriod_->setText(qs(astro::PeriodLengthText(minorScroll_->value())));
}

// Runs on every length change after the load, including the one the first activation causes.
void LunarInfo::lengthChanged() {
  showLengths();
  Activate();
  // The focus goes to OK only while a hint is showing.
  if (lunarInfoDesc_->isVisible()) {
    okCmd_->setFocus();
  }
}

void LunarInfo::ActivitySlider_Change() {
  activitySliderDisplay_->setText(qs(astro::ActivityShiftText(activitySlider_->value())));
  Activate();
  if (lunarInfoDesc_->isVisible()) {
    okCmd_->setFocus();
  }
  // Unlike the lengths, a shift change always shows its status and an empty hint, which hides the
  // report button.
  setStatusText(kActivityAdjustment);
  showHint(QString());
}

// ---------------------------------------------------------------------------
// Tides.

void LunarInfo::tideStep() {
  const auto input = info_.currentInput();
  // No input means no tide request, and the tide area keeps its last rows.
  if (!input) {
    return;
  }
  const SessionSettings& session = owner_.session();
  tides::TideRequest request;
  request.year = input->year;
  request.month = input->month;
  request.day = input->day;
  request.location = session.location.name;
  request.zoneSign = session.zone.sign;
  request.zoneHours = session.zone.hours;
  request.zoneMinutes = session.zone.minutes;
  // Daylight saving is read again from the store for every request.
  request.daylightHours = settings::ReadStoredInteger(store_, keys::kDayLightSaving);
  tideProvider_->activate(request);
}

void LunarInfo::showTides(const TideArea& area) {
  // Kept for the report, which reads these texts rather than the labels.
  tides_ = area;
  for (std::size_t i = 0; i < tideRows_.size(); ++i) {
    const TideRowTexts& row = area.rows[i];
    const std::array<const QString*, 3> texts{&row.time, &row.value, &row.type};
    for (std::size_t c = 0; c < texts.size(); ++c) {
      QLabel* l = tideRows_[i][c];
      l->setText(*texts[c]);
      // A changed dynamic property does not restyle a widget by itself, so the label is
      // re-polished only when its colour flag flips.
      if (l->property("white").toBool() != row.white) {
        l->setProperty("white", row.white);
        l->style()->unpolish(l);
        l->style()->polish(l);
      }
      // Every update returns to the first page.
      l->setVisible(i < 4);
    }
  }
  heightOrCurrent_->setText(area.heightOrCurrent);
  wxtideDesc_->setText(area.description);
  currentNext_->setVisible(area.nextArrowVisible);
}

// ---------------------------------------------------------------------------
// Buttons and closing.

void LunarInfo::CurrentNext_Click() {
  // Pressed look for kArrowMs, restored by ArrowTimer_Timer.
  currentNext_->setLook(PictureButton::Look::Down);
  arrowTimer_.start();
  tideProvider_->nextClicked();
  // After the provider pages, each row's visibility comes from its display.
  const auto& rows = tideProvider_->display().rows;
  for (std::size_t i = 0; i < tideRows_.size(); ++i) {
    for (QLabel* l : tideRows_[i]) {
      l->setVisible(rows[i].visible);
    }
  }
}

void LunarInfo::WxtideDesc_Click() {
  tideProvider_->descriptionClicked(this, owner_.platform().messages);
}

// Raises both picture buttons and resets the cursor, one-shot each time.
void LunarInfo::ArrowTimer_Timer() {
  currentNext_->setLook(PictureButton::Look::Up);
  generateReport_->setLook(PictureButton::Look::Up);
  arrowTimer_.stop();
  unsetCursor();
}

void LunarInfo::GenerateReport_Click() {
  // The texts as the window shows them; tide rows 1 to 4 whichever page
  // of the tide area is showing.
  output::SolunarEffectTexts texts;
  texts.TidalRangeDescription = effect_.TidalRangeDescription;
  texts.MajorTime1 = periodTexts_[0]->text().toStdString();
  texts.MajorTime2 = periodTexts_[1]->text().toStdString();
  texts.MinorTime1 = periodTexts_[2]->text().toStdString();
  texts.MinorTime2 = periodTexts_[3]->text().toStdString();
  texts.MajorPeriod = majorPeriod_->text().toStdString();
  texts.MinorPeriod = minorPeriod_->text().toStdString();
  texts.ActivitySliderDisplay = activitySliderDisplay_->text().toStdString();
  for (std::size_t k = 0; k < texts.tides.size(); ++k) {
    const TideRowTexts& row = tides_.rows[k];
    texts.tides[k] = {row.time.toStdString(), row.value.toStdString(), row.type.toStdString()};
  }
  // The window, the button, the timer and a status setter let the report show progress here.
  info_.GenerateSolunarReport(
      {this, generateReport_, &arrowTimer_, [this](const QString& text) { setStatusText(text); }},
      texts);
}

// Position and the three adjustments are saved only here, on OK or the title-bar close.
void LunarInfo::storeAdjustments() {
  placement_.store(*this);
  store_.save(keys::kActivityMajorPeriod, std::to_string(majorScroll_->value()));
  store_.save(keys::kActivityMinorPeriod, std::to_string(minorScroll_->value()));
  store_.save(keys::kActivityTimeAdjustment, std::to_string(activitySlider_->value()));
}

void LunarInfo::OkCmd_Click() {
  storeAdjustments();
  unload();
}

void LunarInfo::unload() {
  // Set before close() so that activations arriving during the close run no computation.
  unloading_ = true;
  close();
}

void LunarInfo::closeEvent(QCloseEvent* event) {
  // The title bar's close does what OK does.
  if (RouteTitleBarClose(*this, event, [this] { OkCmd_Click(); })) {
    return;
  }
  // Also set for closes that bypass unload; the timer is stopped before the window deletes itself
  // on close.
  unloading_ = true;
  arrowTimer_.stop();
  QWidget::closeEvent(event);
}

}  // namespace quillmoor::ui
