/*
 * Shows the sun and moon for the day selected in the main window: rise, set, transit and twilight
 * times, altitudes, azimuths, moon age, phase and distance. SunMoonInfo binds each value label to
 * a member of astro::SolunarDay. RefreshSolunarInformation fills all of them on selection or
 * activation, and a one-second timer updates only the live-position fields. Positions use the
 * clock time, or the SolunarTime box's hour and minute while that box is open. Hover handling
 * shares one place among the hint text, the legend and the report button, and an arrow timer
 * restores pressed buttons. PictureButton draws the window's glyph buttons.
 */
#include "ui/sun_moon_info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <cmath>

#include "predict/month_model.h"
#include "settings/catalogue.h"
#include "settings/stored_values.h"
#include "settings/value_parse.h"
#include "ui/lunar_info.h"
#include "ui/moon_phase_pictures.h"
#include "ui/info_window_frame.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

// Converts with the explicit length, so the view needs no terminating zero.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Size shared with the other information windows through info_window_frame.
constexpr int kWidth = kInfoWindowWidth;
constexpr int kHeight = kInfoWindowHeight;
constexpr int kStatusHeight = kInfoStatusHeight;
// How long a pressed glyph button or the marker legend stays before ArrowTimer_Timer resets them.
constexpr int kArrowMs = 500;
// Period of the live-position update while the window is shown.
constexpr int kSecondMs = 1000;

// Caption of the fatal-error message in endProgram.
const QString kProduct = QStringLiteral("Quillmoor");
// "**** Always above - - - -  No Rise or Set ____  Always below", one
// entry a line: the narrow legend never wraps inside an entry.
QString legendText() {
  // The legend explains the markers a time field can start with; ShowMarkerLegend shows it.
  return QStringLiteral("**** Always above\n- - - -  No Rise or Set\n____  Always below");
}

// &H00FFC0C0& and &H00404040& are blue-green-red; as red-green-blue they
// are #C0C0FF and #404040.
const QString kStyle = QStringLiteral(
    "QWidget#SunMoonInfo { background: #C0C0FF; }"
    "QLabel { color: #1C1C48; font-size: 11px; }"
    "QGroupBox { border: 1px solid #8080C8; border-radius: 5px; margin-top: 7px;"
    " font-size: 11px; font-weight: bold; color: #1C1C48; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 9px; padding: 0 3px; }"
    "QLabel[field=\"time\"] { background: black; color: #C0C0FF; border-radius: 2px; }"
    "QLabel[field=\"position\"] { background: black; color: white; border-radius: 2px; }"
    "QLabel[field=\"text\"] { background: #404040; color: #F0F0FF; border-radius: 2px; }"
    "QLabel[field=\"direction\"] { background: black; color: white; border-radius: 2px;"
    " font-size: 10px; }"
    "QLabel#TwlightInfo { color: #1C1C48; font-size: 9px; }"
    "QLabel#LabelLegend { background: #FFFFE8; color: black; border: 1px solid #8080C8;"
    " font-size: 10px; padding: 2px; }"
    "QLabel#StatusPanel1 { font-size: 11px; padding-left: 3px; }"
    "QStatusBar { background: #E4E4F4; border-top: 1px solid #A0A0D0; }"
    "QStatusBar::item { border: none; }"
    "QPushButton#CommandClose { font-size: 11px; }");

// The texts of the date: "December 9 2026" gives 2026, 12, 9.
std::optional<std::array<int, 3>> parseSelectedDate(const QString& text) {
  // SkipEmptyParts means repeated spaces still give three parts.
  const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 3) {
    return std::nullopt;
  }
  int month = 0;
  // The month word must equal a name in kMonthNames exactly. A word that matches none leaves month
  // 0, and that rejects the text below.
  for (std::size_t m = 0; m < predict::kMonthNames.size(); ++m) {
    if (parts[0] == qs(predict::kMonthNames[m])) {
      month = static_cast<int>(m) + 1;
    }
  }
  bool dayOk = false;
  bool yearOk = false;
  const int day = parts[1].toInt(&dayOk);
  const int year = parts[2].toInt(&yearOk);
  // The day is checked only against 1..31; the month's length is not checked here.
  if (month == 0 || !dayOk || !yearOk || day < 1 || day > 31) {
    return std::nullopt;
  }
  // Ordered year, month, day, which currentInput reads as [0], [1], [2].
  return std::array<int, 3>{year, month, day};
}

}  // namespace

// ---------------------------------------------------------------------------

PictureButton::PictureButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
  // Without focus a click leaves keyboard focus where it was; the click handlers move it to Close
  // themselves.
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

// Repaints only when the look actually changes.
void PictureButton::setLook(Look look) {
  if (look != look_) {
    look_ = look;
    update();
  }
}

// The window places every button with setGeometry, so this size serves only layouts.
QSize PictureButton::sizeHint() const { return {44, 28}; }

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Drawn pressed while the look is Down, even after release, or while the mouse holds the button
  // down.
  const bool down = look_ == Look::Down || isDown();
  const bool enabled = isEnabled();
  // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing does not
  // smear it over two pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Vertical gradient from the top edge to the bottom edge.
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  if (!enabled) {
    fill.setColorAt(0.0, QColor(0xDC, 0xDC, 0xE6));
    fill.setColorAt(1.0, QColor(0xC8, 0xC8, 0xD4));
  } else if (down) {
    fill.setColorAt(0.0, QColor(0x70, 0x70, 0xB8));
    fill.setColorAt(1.0, QColor(0x98, 0x98, 0xD8));
  } else {
    fill.setColorAt(0.0, QColor(0xF4, 0xF4, 0xFF));
    fill.setColorAt(1.0, QColor(0xA8, 0xA8, 0xE8));
  }
  p.setPen(QPen(enabled ? QColor(0x50, 0x50, 0x98) : QColor(0xA0, 0xA0, 0xB0), 1.0));
  p.setBrush(fill);
  p.drawRoundedRect(box, 4.0, 4.0);

  const QColor ink = !enabled ? QColor(0xA0, 0xA0, 0xB0)
                              : (down ? QColor(0xF0, 0xF0, 0xFF) : QColor(0x24, 0x24, 0x60));
  // When pressed, the glyph moves half a pixel right and down, so it looks pushed in.
  const QPointF c = box.center() + (down ? QPointF(0.5, 0.5) : QPointF(0.0, 0.0));
  QPen pen(ink, 1.6);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (glyph_) {
    case Glyph::Clock: {
      // Radius 8: the hands reach 5.2 pixels straight up and about 4 pixels right and 1.6 down.
      const double r = 8.0;
      p.drawEllipse(c, r, r);
      p.drawLine(c, c + QPointF(0.0, -r * 0.65));
      p.drawLine(c, c + QPointF(r * 0.5, r * 0.2));
      break;
    }
    case Glyph::Effect: {
      // A wave over a base line: activity through the day.
      QPainterPath wave;
      wave.moveTo(c + QPointF(-13.0, 2.0));
      wave.cubicTo(c + QPointF(-8.0, -10.0), c + QPointF(-3.0, -10.0), c + QPointF(0.0, 2.0));
      wave.cubicTo(c + QPointF(3.0, 12.0), c + QPointF(8.0, -6.0), c + QPointF(13.0, -4.0));
      p.drawPath(wave);
      p.drawLine(c + QPointF(-13.0, 7.0), c + QPointF(13.0, 7.0));
      break;
    }
    case Glyph::Report: {
      // A 13 by 18 page centred on the button, with three text lines.
      const QRectF page(c.x() - 6.5, c.y() - 9.0, 13.0, 18.0);
      p.drawRect(page);
      for (int i = 0; i < 3; ++i) {
        // The lines sit 5, 9 and 13 pixels below the page's top edge for i = 0, 1, 2.
        const double y = page.top() + 5.0 + 4.0 * i;
        p.drawLine(QPointF(page.left() + 3.0, y), QPointF(page.right() - 3.0, y));
      }
      break;
    }
    case Glyph::Next: {
      // An arrow to the right: the next page.
      p.drawLine(c + QPointF(-7.0, 0.0), c + QPointF(6.0, 0.0));
      p.drawLine(c + QPointF(6.0, 0.0), c + QPointF(2.0, -4.0));
      p.drawLine(c + QPointF(6.0, 0.0), c + QPointF(2.0, 4.0));
      break;
    }
  }
}

// ---------------------------------------------------------------------------

SunMoonInfo::SunMoonInfo(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : QWidget(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      owner_(owner),
      store_(store),
      platform_(platform),
      placement_(store, keys::kSunMoonInfoPosition) {
  setObjectName(QStringLiteral("SunMoonInfo"));
  setWindowTitle(QStringLiteral("Solunar Information"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(kStyle);
  // Every child is placed at fixed coordinates, so the window cannot resize.
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);
  // Builds the controls and fills fields_ and timeFields_. showDay and the hover handling depend
  // on both.
  buildWindow();

  sunInfoUpdate_.setObjectName(QStringLiteral("SunInfoUpdate"));
  // Started in showEvent, so the live positions tick once a second while the window is shown.
  sunInfoUpdate_.setInterval(kSecondMs);
  connect(&sunInfoUpdate_, &QTimer::timeout, this, &SunMoonInfo::UpdateLivePositions);
  arrowTimer_.setObjectName(QStringLiteral("ArrowTimer"));
  // Repeating timer, but ArrowTimer_Timer stops it, so each start gives one reset after half a
  // second.
  arrowTimer_.setInterval(kArrowMs);
  connect(&arrowTimer_, &QTimer::timeout, this, &SunMoonInfo::ArrowTimer_Timer);

  // A child of this window; while it is visible, its hour and minute replace the clock time in
  // currentInput.
  solunarTime_ = new SolunarTime(store_, platform_, this);
  // Each spinner step recomputes the live positions at once, without waiting for the next tick.
  connect(solunarTime_, &SolunarTime::timeChanged, this, &SunMoonInfo::UpdateLivePositions);
  connect(solunarTime_, &SolunarTime::hintCleared, this, &SunMoonInfo::clearHint);
  // Back to the clock: the window is active again and recomputes.
  connect(solunarTime_, &SolunarTime::finished, this, [this] {
    if (isVisible()) {
      activateWindow();
      RefreshSolunarInformation();
    }
  });

  // A day chosen in the main window opens this window for that day.
  connect(&owner_, &Vantor::solunarInformationRequested, this, &SunMoonInfo::showSelectedDay);
  // A refresh request only updates the window if it is already showing; it never opens it.
  connect(&owner_, &Vantor::solunarInformationRefreshRequested, this, [this] {
    if (isVisible()) {
      showSelectedDay();
    }
  });
  // Registering both lets a completely opened setting file close them.
  owner_.setOwnedWindow(OwnedWindow::SolunarInformation, this);
  owner_.setOwnedWindow(OwnedWindow::SolunarTime, solunarTime_);
}

SunMoonInfo::~SunMoonInfo() = default;

void SunMoonInfo::buildWindow() {
  // Mouse tracking lets the hover handling see moves with no button pressed.
  const auto label = [](QWidget* parent, const QString& name, const QString& text, QRect where,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(where);
    l->setAlignment(align);
    l->setMouseTracking(true);
    return l;
  };
  // Each field is recorded with its SolunarDay member; showDay later sets every label from day_
  // through that member pointer.
  const auto field = [this](QWidget* parent, const QString& name, const char* kind, QRect where,
                            std::string astro::SolunarDay::*text) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setProperty("field", QString::fromLatin1(kind));
    l->setGeometry(where);
    l->setAlignment(Qt::AlignCenter);
    // No tracking: a field without a text of its own keeps what the
    // pointer last showed instead of passing the move to the frame behind.
    fields_.push_back({l, text});
    return l;
  };
  using D = astro::SolunarDay;
  constexpr int kLabelX = 8;
  // Coordinates given in twips are divided by kTwipsPerPixel to get pixels.
  constexpr int kFieldX = 870 / kTwipsPerPixel;
  constexpr int kFieldW = 46;
  constexpr int kDirX = kFieldX + kFieldW + 4;
  constexpr int kRowH = 16;
  constexpr int kTwilightW = 44;
  constexpr std::array<int, 3> kTwilightX{1860 / kTwipsPerPixel, 2580 / kTwipsPerPixel,
                                          3300 / kTwipsPerPixel};
  // The frame width leaves the same margin on both sides as the frame's left offset.
  constexpr int kFrameW = kWidth - 2 * (210 / kTwipsPerPixel);

  // The sun.
  sunFrame_ = new QGroupBox(QStringLiteral("Sun"), this);
  sunFrame_->setObjectName(QStringLiteral("Frame2"));
  sunFrame_->setGeometry(210 / kTwipsPerPixel, 180 / kTwipsPerPixel, kFrameW, 118);
  sunFrame_->setMouseTracking(true);
  // Rows are 17 pixels apart, one pixel more than a field's height.
  const std::array<int, 5> sunRow{28, 45, 62, 79, 96};
  struct RowLabel {
    const char* name;
    const char* text;
  };
  const std::array<RowLabel, 5> sunLabels{{{"Label7", "Rise"},
                                           {"Label9", "Set"},
                                           {"Label8", "Transit"},
                                           {"Label12", "Altitude"},
                                           {"Label11", "Azimuth"}}};
  std::array<QLabel*, 5> sunRowLabel{};
  for (std::size_t i = 0; i < 5; ++i) {
    sunRowLabel[i] = label(sunFrame_, QString::fromLatin1(sunLabels[i].name),
                           QString::fromLatin1(sunLabels[i].text),
                           QRect(kLabelX, sunRow[i], kFieldX - kLabelX - 2, kRowH));
  }
  auto* sunRise = field(sunFrame_, QStringLiteral("SunRiseTxt"), "time",
                        QRect(kFieldX, sunRow[0], kFieldW, kRowH), &D::SunRiseTxt);
  auto* sunSet = field(sunFrame_, QStringLiteral("SunSetTxt"), "time",
                       QRect(kFieldX, sunRow[1], kFieldW, kRowH), &D::SunSetTxt);
  auto* sunTransit = field(sunFrame_, QStringLiteral("SunTransitTxt"), "time",
                           QRect(kFieldX, sunRow[2], kFieldW, kRowH), &D::SunTransitTxt);
  field(sunFrame_, QStringLiteral("AltitudTxt"), "position",
        QRect(kFieldX, sunRow[3], kFieldW, kRowH), &D::AltitudTxt);
  field(sunFrame_, QStringLiteral("AzimthTxt"), "position",
        QRect(kFieldX, sunRow[4], kFieldW, kRowH), &D::AzimthTxt);
  auto* sunDir = field(sunFrame_, QStringLiteral("SunAziDirTxt"), "direction",
                       QRect(kDirX, sunRow[4], 34, kRowH), &D::SunAziDirTxt);
  // The three sun time fields start the list; the twilight and moon time fields are added below.
  // Every entry gets the TimeField hover.
  timeFields_ = {sunRise, sunSet, sunTransit};

  const std::array<RowLabel, 3> twilightLabels{
      {{"Label17", "Civil"}, {"Label20", "Nautical"}, {"Label23", "Astro"}}};
  // Three columns (civil, nautical, astronomical), each a rise field on sun row 0 and a set field
  // on sun row 1.
  const std::array<std::array<std::pair<const char*, std::string D::*>, 2>, 3> twilightFields{{
      {{{"SunRiseCivilTxt", &D::SunRiseCivilTxt}, {"SunSetCivilTxt", &D::SunSetCivilTxt}}},
      {{{"SunRiseNautTxt", &D::SunRiseNautTxt}, {"SunSetNautTxt", &D::SunSetNautTxt}}},
      {{{"SunRiseAstroTxt", &D::SunRiseAstroTxt}, {"SunSetAstroTxt", &D::SunSetAstroTxt}}},
  }};
  std::array<QLabel*, 3> twilightLabel{};
  for (std::size_t c = 0; c < 3; ++c) {
    twilightLabel[c] =
        label(sunFrame_, QString::fromLatin1(twilightLabels[c].name),
              QString::fromLatin1(twilightLabels[c].text),
              QRect(kTwilightX[c] - 4, 13, kTwilightW + 8, 15), Qt::AlignCenter);
    for (std::size_t r = 0; r < 2; ++r) {
      timeFields_.push_back(field(sunFrame_, QString::fromLatin1(twilightFields[c][r].first),
                                  "time", QRect(kTwilightX[c], sunRow[r], kTwilightW, kRowH),
                                  twilightFields[c][r].second));
    }
  }

  // The date and time row between the frames.
  // The rows sit a little tighter than the nominal twips so that the
  // longest hint gets its five lines above the status bar.
  constexpr int kRowY = 2070 / kTwipsPerPixel;
  auto* dateLabel = label(this, QStringLiteral("Label15"), QStringLiteral("Date"),
                          QRect(16, kRowY, 30, 18));
  field(this, QStringLiteral("SelectTxt"), "text", QRect(46, kRowY - 1, 80, 18), &D::SelectTxt);
  auto* timeLabel = label(this, QStringLiteral("Label21"), QStringLiteral("Time"),
                          QRect(136, kRowY, 30, 18));
  field(this, QStringLiteral("TimeTxt"), "text", QRect(166, kRowY - 1, 62, 18), &D::TimeTxt);
  timeButton_ = new PictureButton(PictureButton::Glyph::Clock, this);
  timeButton_->setObjectName(QStringLiteral("TimeButton"));
  // Right-aligned with a 14-pixel margin, three pixels above the row so its taller face lines up
  // with the fields.
  timeButton_->setGeometry(kWidth - 14 - 40, kRowY - 3, 40, 22);
  connect(timeButton_, &QAbstractButton::clicked, this, &SunMoonInfo::TimeButton_Click);

  // The moon.
  moonFrame_ = new QGroupBox(QStringLiteral("Moon"), this);
  moonFrame_->setObjectName(QStringLiteral("SolunarCalcSolunarCalc"));
  moonFrame_->setGeometry(210 / kTwipsPerPixel, 2340 / kTwipsPerPixel, kFrameW, 120);
  moonFrame_->setMouseTracking(true);
  const std::array<int, 5> moonRow{17, 34, 51, 68, 85};
  const std::array<RowLabel, 5> moonLabels{{{"Label4", "Rise"},
                                            {"Label6", "Set"},
                                            {"Label22", "Transit"},
                                            {"Label25", "Altitude"},
                                            {"Label26", "Azimuth"}}};
  std::array<QLabel*, 5> moonRowLabel{};
  for (std::size_t i = 0; i < 5; ++i) {
    moonRowLabel[i] = label(moonFrame_, QString::fromLatin1(moonLabels[i].name),
                            QString::fromLatin1(moonLabels[i].text),
                            QRect(kLabelX, moonRow[i], kFieldX - kLabelX - 2, kRowH));
  }
  timeFields_.push_back(field(moonFrame_, QStringLiteral("MoonRiseTxt"), "time",
                              QRect(kFieldX, moonRow[0], kFieldW, kRowH), &D::MoonRiseTxt));
  timeFields_.push_back(field(moonFrame_, QStringLiteral("MoonSetTxt"), "time",
                              QRect(kFieldX, moonRow[1], kFieldW, kRowH), &D::MoonSetTxt));
  timeFields_.push_back(field(moonFrame_, QStringLiteral("MoonTransitTxt"), "time",
                              QRect(kFieldX, moonRow[2], kFieldW, kRowH), &D::MoonTransitTxt));
  field(moonFrame_, QStringLiteral("MoonAltTxt"), "position",
        QRect(kFieldX, moonRow[3], kFieldW, kRowH), &D::MoonAltTxt);
  field(moonFrame_, QStringLiteral("MoonAziTxt"), "position",
        QRect(kFieldX, moonRow[4], kFieldW, kRowH), &D::MoonAziTxt);
  auto* moonDir = field(moonFrame_, QStringLiteral("MoonAziDirTxt"), "direction",
                        QRect(kDirX, moonRow[4], 34, kRowH), &D::MoonAziDirTxt);
  // The right-hand column of the moon frame holds the age, the phase picture, the description and
  // the distance.
  constexpr int kRightX = 148;
  constexpr int kRightW = kFrameW - kRightX - 8;
  auto* age = field(moonFrame_, QStringLiteral("MoonAgeTxt"), "text",
                    QRect(kRightX, 14, kRightW, 15), &D::MoonAgeTxt);
  constexpr int kPanel = 780 / kTwipsPerPixel;
  currentPhase_ = new MoonPhasePanel(moonFrame_);
  currentPhase_->setObjectName(QStringLiteral("CurrentPhase"));
  currentPhase_->setMoonSide(750 / kTwipsPerPixel - 4);
  // The picture is centred in the right column: x is kRightX plus half of what kRightW leaves
  // beside kPanel.
  currentPhase_->setGeometry(kRightX + (kRightW - kPanel) / 2, 32, kPanel, kPanel);
  currentPhase_->setMouseTracking(true);
  auto* desc = field(moonFrame_, QStringLiteral("MoonDescTxt"), "text",
                     QRect(kRightX, 86, kRightW, 15), &D::MoonDescTxt);
  auto* dist = field(moonFrame_, QStringLiteral("MoonDistTxt"), "text",
                     QRect(kRightX, 102, kRightW, 15), &D::MoonDistTxt);

  // The bottom: report and effect buttons, the hint and legend that share
  // the report button's place, and Close.
  constexpr int kButtonY = 4500 / kTwipsPerPixel;
  generateReport_ = new PictureButton(PictureButton::Glyph::Report, this);
  generateReport_->setObjectName(QStringLiteral("GenerateReport"));
  generateReport_->setGeometry(240 / kTwipsPerPixel, kButtonY, 44, 26);
  connect(generateReport_, &QAbstractButton::clicked, this, &SunMoonInfo::GenerateReport_Click);
  effectButton_ = new PictureButton(PictureButton::Glyph::Effect, this);
  effectButton_->setObjectName(QStringLiteral("EffectButton"));
  effectButton_->setGeometry(2760 / kTwipsPerPixel, kButtonY, 44, 26);
  connect(effectButton_, &QAbstractButton::clicked, this, &SunMoonInfo::EffectButton_Click);
  commandClose_ = new QPushButton(QStringLiteral("Close"), this);
  commandClose_->setObjectName(QStringLiteral("CommandClose"));
  commandClose_->setGeometry(kWidth - 14 - 54, kButtonY + 1, 54, 24);
  connect(commandClose_, &QPushButton::clicked, this, &SunMoonInfo::CommandClose_Click);

  // Runs from the hint row down to the status bar's top. The hint and the legend both use this
  // rectangle, which covers the report button's place.
  const QRect hintPlace(240 / kTwipsPerPixel, 4170 / kTwipsPerPixel, 2415 / kTwipsPerPixel + 6,
                        kHeight - kStatusHeight - 4170 / kTwipsPerPixel);
  twlightInfo_ = label(this, QStringLiteral("TwlightInfo"), QString(), hintPlace,
                       Qt::AlignLeft | Qt::AlignTop);
  twlightInfo_->setWordWrap(true);
  // Both texts start hidden, so the report button shows first.
  twlightInfo_->hide();
  labelLegend_ = label(this, QStringLiteral("LabelLegend"), legendText(), hintPlace,
                       Qt::AlignLeft | Qt::AlignVCenter);
  labelLegend_->setWordWrap(true);
  labelLegend_->hide();

  // Sets statusPanel_; eventFilter compares watched objects with that panel's parent.
  QStatusBar* statusBar = AddInfoStatusBar(*this, statusPanel_);

  // Hover texts.
  using K = HoverKind;
  addHover(commandClose_, K::StatusOnly, QStringLiteral("Close Solunar Information"));
  addHover(timeButton_, K::StatusOnly, QStringLiteral("Customize Solunar Time"));
  addHover(effectButton_, K::StatusOnly, QStringLiteral("Display Solunar Effect"));
  addHover(generateReport_, K::StatusOnly, QStringLiteral("Click to Generate Solunar Report"));
  addHover(dateLabel, K::StatusOnly, QStringLiteral("Date selected from Main display"));
  // No fixed text: hoverOver picks the status text from whether the Solunar Time box is open.
  addHover(timeLabel, K::TimeLabel);
  addHover(sunRowLabel[0], K::StatusAndHint, QStringLiteral("Sunrise"),
           QStringLiteral("The instant in the morning when the upper edge of the sun's disk is "
                          "coincident with an ideal horizon."));
  addHover(sunRowLabel[1], K::StatusAndHint, QStringLiteral("Sunset"),
           QStringLiteral("The instant in the evening when the upper edge of the sun's disk is "
                          "coincident with an ideal horizon."));
  addHover(sunRowLabel[2], K::StatusAndHint, QStringLiteral("Transit"),
           QStringLiteral("The time at which the Sun is highest in the sky. Also known as Noon."));
  addHover(sunRowLabel[3], K::StatusAndHint, QStringLiteral("Altitude"),
           QStringLiteral("Is the angle (+ve or -ve), measured along a vertical line, between the "
                          "horizon and the Sun. Also known as Elevation."));
  addHover(sunRowLabel[4], K::StatusAndHint, QStringLiteral("Azimuth"),
           QStringLiteral("Is the angle, in degrees, measured (clockwise) along the horizon, "
                          "between true north and the point on the horizon directly beneath the "
                          "Sun."));
  addHover(sunDir, K::StatusAndHint, QStringLiteral("Direction"),
           QStringLiteral("Compass direction of Sun Azimuth."));
  addHover(twilightLabel[0], K::StatusAndHint,
           QStringLiteral("Civil Twlilight  (Sun is 6\u00B0 below horizon)"),
           QStringLiteral("The time after which city streetlights are lit, automobiles begin "
                          "using headlights, in general, the time after which we use artificial "
                          "light."));
  addHover(twilightLabel[1], K::StatusAndHint,
           QStringLiteral("Nautical Twlilight  (Sun is 12\u00B0 below horizon)"),
           QStringLiteral("The best time for a sailor to use a sextant to take a star sight "
                          "\u2013 the horizon is still visible, and many navigational stars are "
                          "also visible."));
  addHover(twilightLabel[2], K::StatusAndHint,
           QStringLiteral("Astronomical Twlilight  (Sun is 18\u00B0 below horizon)"),
           QStringLiteral("After this time, the sky is dark enough for astronomers to make "
                          "productive use of powerful telescopes. Only the faintest glow is "
                          "visible near the sun."));
  addHover(moonRowLabel[0], K::StatusAndHint, QStringLiteral("Moonrise"),
           QStringLiteral("The instant when, in the eastern sky, with standard refraction of the "
                          "moon's rays, the upper edge of the moon's disk is coincident with an "
                          "ideal horizon."));
  addHover(moonRowLabel[1], K::StatusAndHint, QStringLiteral("Moonset"),
           QStringLiteral("The instant when, in the western sky, with standard refraction of the "
                          "moon's rays, the upper edge of the moon's disk is coincident with an "
                          "ideal horizon."));
  addHover(moonRowLabel[2], K::StatusAndHint, QStringLiteral("Transit"),
           QStringLiteral("The time at which the Moon is highest in the sky. Also known as "
                          "Moon-up."));
  addHover(moonRowLabel[3], K::StatusAndHint, QStringLiteral("Altitude"),
           QStringLiteral("Is the angle (+ve or -ve), measured along a vertical line, between the "
                          "horizon and the Moon. Also known as Elevation."));
  addHover(moonRowLabel[4], K::StatusAndHint, QStringLiteral("Azimuth"),
           QStringLiteral("Is the angle, in degrees, measured (clockwise) along the horizon, "
                          "between true north and the point on the horizon directly beneath the "
                          "Moon."));
  addHover(moonDir, K::StatusAndHint, QStringLiteral("Direction"),
           QStringLiteral("Compass direction of Moon Azimuth."));
  addHover(age, K::StatusAndHint, QStringLiteral("Moon Age"),
           QStringLiteral("Day zero of Moon Age is the day of the New Moon, the age is calculated "
                          "in days since the New Moon."));
  addHover(desc, K::StatusAndHint, QStringLiteral("Moon Phase"),
           QStringLiteral("The current Moon Phase description."));
  addHover(dist, K::StatusAndHint, QStringLiteral("Distance to Moon from Earth"),
           QStringLiteral("The approximate distance of the Moon from Earth as at 12:00hrs "
                          "Universal Time on the date selected."));
  addHover(currentPhase_, K::StatusAndHint, QStringLiteral("Moon Illumination"),
           QStringLiteral("Approximate Moon image for your timezone and hemisphere settings."));
  // Registered after every time field is in the list, so each gets the same legend handling.
  for (QLabel* timeField : timeFields_) {
    addHover(timeField, K::TimeField);
  }
  // The background and the two frames clear what the controls showed.
  sunFrame_->installEventFilter(this);
  moonFrame_->installEventFilter(this);
  statusBar->installEventFilter(this);
}

// Records the widget with hovers_; kinds that show no text leave status and hint empty.
void SunMoonInfo::addHover(QWidget* widget, HoverKind kind, QString status, QString hint) {
  hovers_.add(widget, kind, std::move(status), std::move(hint));
}

// When hovers_ handles the event, its answer is returned and the background check is skipped.
bool SunMoonInfo::eventFilter(QObject* watched, QEvent* event) {
  if (const auto stop =
          hovers_.handle(watched, event, [this](const Hover& hover) { hoverOver(hover); })) {
    return *stop;
  }
  // Moves over either frame or the status panel's parent count as background and clear the
  // controls' texts.
  if (event->type() == QEvent::MouseMove &&
      (watched == sunFrame_ || watched == moonFrame_ || watched == statusPanel_->parent())) {
    backgroundMove();
  }
  return QWidget::eventFilter(watched, event);
}

void SunMoonInfo::hoverOver(const Hover& hover) {
  switch (hover.kind) {
    case HoverKind::StatusOnly:
      setStatusText(hover.status);
      break;
    case HoverKind::StatusAndHint:
      setStatusText(hover.status);
      showHint(hover.hint);
      break;
    case HoverKind::TimeLabel:
      // The report button is hidden even though no hint shows; the next background move brings it
      // back.
      setStatusText(timeEntryOpen()
                        ? QStringLiteral("Solunar Time entered")
                        : QStringLiteral("Current computer Time"));
      generateReport_->hide();
      break;
    case HoverKind::TimeField:
      // qobject_cast yields null for a non-label widget, and ShowMarkerLegend ignores null.
      ShowMarkerLegend(qobject_cast<const QLabel*>(hover.widget));
      break;
  }
}

void SunMoonInfo::showHint(const QString& text) {
  // generateReport sets the Down look while a page is made, and on success the look stays until
  // the arrow timer.
  if (generateReport_->look() == PictureButton::Look::Down) {
    // A report is being made: its button keeps its place.
    twlightInfo_->clear();
    return;
  }
  twlightInfo_->setText(text);
  twlightInfo_->show();
  // The hint and the report button share one place.
  generateReport_->hide();
}

void SunMoonInfo::clearHint() {
  twlightInfo_->clear();
  twlightInfo_->hide();
  generateReport_->show();
}

void SunMoonInfo::setStatusText(const QString& text) { statusPanel_->setText(text); }

QString SunMoonInfo::statusText() const { return statusPanel_->text(); }

// The legend shows only for fields whose text starts with '-', '_' or '*', the markers it
// explains. "****" shows it; "06:12" does not.
void SunMoonInfo::ShowMarkerLegend(const QLabel* field) {
  if (field == nullptr) {
    return;
  }
  const QString text = field->text().trimmed();
  if (text.isEmpty()) {
    return;
  }
  const QChar first = text.front();
  if (first == QLatin1Char('-') || first == QLatin1Char('_') || first == QLatin1Char('*')) {
    setStatusText(QString());
    labelLegend_->raise();
    labelLegend_->show();
    generateReport_->hide();
    // Restarting the timer hides the legend half a second after the latest marker hover.
    arrowTimer_.start();
  }
}

// Resets all three glyph buttons, including a report button generateReport left Down after
// success.
void SunMoonInfo::ArrowTimer_Timer() {
  timeButton_->setLook(PictureButton::Look::Up);
  effectButton_->setLook(PictureButton::Look::Up);
  generateReport_->setLook(PictureButton::Look::Up);
  // The report button comes back unless a hint holds its place.
  if (!twlightInfo_->isVisible()) {
    generateReport_->show();
  }
  labelLegend_->hide();
  // Stopping here makes each start a single reset.
  arrowTimer_.stop();
}

// Hides the hint and shows the report button, but leaves the legend to the arrow timer.
void SunMoonInfo::backgroundMove() {
  setStatusText(QString());
  twlightInfo_->hide();
  timeButton_->setLook(PictureButton::Look::Up);
  effectButton_->setLook(PictureButton::Look::Up);
  generateReport_->show();
}

// The window tracks the mouse, so plain moves over its own background arrive here.
void SunMoonInfo::mouseMoveEvent(QMouseEvent* event) {
  backgroundMove();
  QWidget::mouseMoveEvent(event);
}

// ---------------------------------------------------------------------------

std::optional<astro::SolunarInput> SunMoonInfo::currentInput() const {
  // Empty when the main window's selected date does not parse; every caller then does nothing.
  const auto date = parseSelectedDate(owner_.selectedDate());
  if (!date) {
    return std::nullopt;
  }
  astro::SolunarInput in;
  in.year = (*date)[0];
  in.month = (*date)[1];
  in.day = (*date)[2];
  in.moonAge = owner_.selectedMoonAge();
  const predict::MonthModel& model = owner_.model();
  // The phase names and day numbers come from the main window's month model, slot by slot.
  for (std::size_t i = 0; i < in.phases.size(); ++i) {
    in.phases[i].name = model.phases.slots[i].name;
    in.phases[i].day = model.phases.slots[i].dayNumber();
  }
  const SessionSettings& session = owner_.session();
  in.latitude = session.location.latitude;
  in.longitude = session.location.longitude;
  // Passed as 'N' or 'S' from the location's northern() test.
  in.hemisphere = session.location.northern() ? 'N' : 'S';
  in.zoneHours = session.zone.zoneHours();
  // Re-read on every run: other windows change it while this one is open.
  in.daylightHours = settings::ReadStoredInteger(store_, keys::kDayLightSaving);
  // With the box open, its hour and minute are used with second 0; otherwise the clock gives hour,
  // minute and second.
  if (timeEntryOpen()) {
    in.hour = solunarTime_->hours();
    in.minute = solunarTime_->minutes();
    in.second = 0;
  } else {
    const QTime now = platform_.clock.now().time();
    in.hour = now.hour();
    in.minute = now.minute();
    in.second = now.second();
  }
  return in;
}

// Visibility alone decides, so closing the box brings back the clock time at the next computation.
bool SunMoonInfo::timeEntryOpen() const { return solunarTime_->isVisible(); }

void SunMoonInfo::RefreshSolunarInformation() {
  // After a fatal error nothing is computed again.
  if (ended_) {
    return;
  }
  const auto input = currentInput();
  if (!input) {
    return;
  }
  // state_ carries over between calls. A non-empty ErrorText ends the program instead of showing
  // the day.
  day_ = astro::RefreshSolunarInformation(state_, *input);
  if (!day_.ErrorText.empty()) {
    endProgram(qs(day_.ErrorText));
    return;
  }
  showDay();
  // A full refresh empties the status text and hides any legend.
  setStatusText(QString());
  labelLegend_->hide();
}

void SunMoonInfo::UpdateLivePositions() {
  if (ended_) {
    return;
  }
  const auto input = currentInput();
  // An empty SelectTxt means no full refresh has succeeded yet, so the live update waits for one.
  if (!input || day_.SelectTxt.empty()) {
    return;
  }
  // Updates day_ in place; only the live members are then written to their labels.
  astro::UpdateLivePositions(state_, *input, day_);
  showLivePositions();
}

void SunMoonInfo::showDay() {
  for (const Field& f : fields_) {
    // Every bound field is set from day_, then the phase picture gets CurrentPhase.
    f.label->setText(qs(day_.*(f.text)));
  }
  currentPhase_->setPhaseIndex(day_.CurrentPhase);
}

void SunMoonInfo::showLivePositions() {
  using D = astro::SolunarDay;
  // The seven members that change with the time. The nested loop compares member pointers, so only
  // the fields bound to one of them are rewritten.
  static constexpr std::array<std::string D::*, 7> kLive{
      &D::TimeTxt,   &D::AzimthTxt,  &D::AltitudTxt,   &D::SunAziDirTxt,
      &D::MoonAltTxt, &D::MoonAziTxt, &D::MoonAziDirTxt};
  for (const Field& f : fields_) {
    for (auto member : kLive) {
      if (f.text == member) {
        f.label->setText(qs(day_.*member));
      }
    }
  }
}

void SunMoonInfo::endProgram(const QString& message) {
  // ended_ is set first, so that activations or ticks during the message box compute nothing.
  ended_ = true;
  sunInfoUpdate_.stop();
  arrowTimer_.stop();
  platform_.messages.show(this, QMessageBox::Critical, kProduct, message, QMessageBox::Ok);
  solunarTime_->hide();
  hide();
  // The program ends the way the main window ends it after a fatal error.
  Q_EMIT owner_.programEnded(1);
}

// ---------------------------------------------------------------------------

void SunMoonInfo::showSelectedDay() {
  if (ended_ || !parseSelectedDate(owner_.selectedDate())) {
    // No day has been chosen yet: there is nothing to show.
    return;
  }
  show();
  raise();
  activateWindow();
  // The activation event also refreshes, but it may come later or not at
  // all (the window may already be active); the click must show its day now.
  RefreshSolunarInformation();
  // An open effect window follows the newly selected day too.
  if (LunarInfo* lunar = lunarInfo_.data(); lunar != nullptr && lunar->isVisible()) {
    lunar->showForDay();
  }
}

bool SunMoonInfo::event(QEvent* event) {
  // Each activation while visible recomputes, for example on coming back from another window.
  if (event->type() == QEvent::WindowActivate && isVisible()) {
    RefreshSolunarInformation();
  }
  return QWidget::event(event);
}

void SunMoonInfo::setVisible(bool visible) {
  // Loading: the stored place, taken before the window appears.
  if (visible && !loaded_) {
    // loaded_ is cleared in closeEvent, so the stored place is restored again at the next opening.
    loaded_ = true;
    placement_.restore(*this);
  }
  QWidget::setVisible(visible);
}

void SunMoonInfo::showEvent(QShowEvent* event) {
  // Live updates start on every show.
  sunInfoUpdate_.start();
  QWidget::showEvent(event);
}

void SunMoonInfo::hideEvent(QHideEvent* event) {
  // A hide from outside the program, such as minimising, keeps the timer running; hides made by
  // the program stop it.
  if (!event->spontaneous()) {
    sunInfoUpdate_.stop();
  }
  QWidget::hideEvent(event);
}

void SunMoonInfo::closeEvent(QCloseEvent* event) {
  // The title bar's close does what Close does.
  if (RouteTitleBarClose(*this, event, [this] { CommandClose_Click(); })) {
    return;
  }
  // Nothing that depends on this day outlives the window.
  sunInfoUpdate_.stop();
  arrowTimer_.stop();
  // The effect window depends on this day, so it is unloaded with this window.
  if (LunarInfo* lunar = lunarInfo_.data(); lunar != nullptr) {
    lunar->unload();
  }
  if (timeEntryOpen()) {
    solunarTime_->close();
  }
  // The next show is a fresh opening that restores the stored place.
  loaded_ = false;
  QWidget::closeEvent(event);
}

// The button looks pressed until the arrow timer resets it. Focus goes to Close, and the box's
// first show takes the clock's hour and minute.
void SunMoonInfo::TimeButton_Click() {
  timeButton_->setLook(PictureButton::Look::Down);
  arrowTimer_.start();
  commandClose_->setFocus();
  solunarTime_->show();
  solunarTime_->raise();
  solunarTime_->activateWindow();
}

LunarInfo* SunMoonInfo::lunarInfo() const { return lunarInfo_.data(); }

void SunMoonInfo::EffectButton_Click() {
  effectButton_->setLook(PictureButton::Look::Down);
  arrowTimer_.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  commandClose_->setFocus();
  QApplication::restoreOverrideCursor();
  LunarInfo* lunar = lunarInfo_.data();
  // The effect window is made on the first click and registered as owned; later clicks reuse it.
  if (lunar == nullptr) {
    lunar = new LunarInfo(*this, owner_, store_);
    lunarInfo_ = lunar;
    owner_.setOwnedWindow(OwnedWindow::SolunarEffect, lunar);
  }
  lunar->showForDay();
}

// Stores the window's place and writes "0" under kSetupDayLightSaving before closing. The main
// window is then brought to the front.
void SunMoonInfo::CommandClose_Click() {
  placement_.store(*this);
  store_.save(keys::kSetupDayLightSaving, "0");
  close();
  owner_.raise();
  owner_.activateWindow();
}

// Empty when there is no parsable date or no successful full refresh. Example: stored daylight
// hours 1.0 give daylightSaving 1, while 0.0 gives 0.
std::optional<output::ReportHeading> SunMoonInfo::reportHeading() const {
  const auto input = currentInput();
  if (!input || day_.SelectTxt.empty()) {
    return std::nullopt;
  }
  // The zone as this day was computed with: daylight saving re-read.
  settings::TimeZoneSetting zone = owner_.session().zone;
  zone.daylightSaving = input->daylightHours != 0.0 ? 1 : 0;
  return output::MakeReportHeading(input->year, input->month, input->day,
                                   owner_.windowTitle().toStdString(), owner_.session().location,
                                   zone);
}

void SunMoonInfo::GenerateReport_Click() {
  const std::optional<output::ReportHeading> heading = reportHeading();
  if (!heading) {
    return;
  }
  // The fill uses this copy of the day, and heading is captured by reference. That works because
  // generateReport runs the fill before it returns.
  const astro::SolunarDay day = day_;
  generateReport(platform_,
                 {this, generateReport_, &arrowTimer_,
                  [this](const QString& text) { setStatusText(text); }},
                 output::kInformationTemplateName, output::kInformationPageName, day.CurrentPhase,
                 [&](std::string_view joined) -> std::optional<std::string> {
                   return output::FillInformationReport(joined, *heading, day);
                 });
}

// The same report path for a button in another window: that window's controls, the Solunar
// template and the effect texts. False when there is no heading or the page did not open.
bool SunMoonInfo::GenerateSolunarReport(const ReportButton& controls,
                                        const output::SolunarEffectTexts& effect) {
  const std::optional<output::ReportHeading> heading = reportHeading();
  if (!heading) {
    return false;
  }
  const astro::SolunarDay day = day_;
  return generateReport(platform_, controls, output::kSolunarTemplateName,
                        output::kSolunarPageName, day.CurrentPhase,
                        [&](std::string_view joined) {
                          return output::FillSolunarReport(joined, *heading, day, effect);
                        });
}

}  // namespace quillmoor::ui
