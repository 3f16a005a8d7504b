/*
 * Runs the main calendar window: a strip of five phase slots, month and year scroll bars, a
 * 42-cell month grid with a coloured prediction band under each day, a category legend beside a
 * column of buttons, the menus and a six-panel status bar. The constructor reads the session
 * settings and builds every control. Form_Load, run once at the first showing, fills the controls
 * from the store and starts single-shot timers. A scroll step updates monthIndex_ and year_ and,
 * through scrollTimer_, calls Display_Click, which feeds the month selector, the year list, the
 * session and the colours into ComputeMonthModel and paints the result with showModel. Editor
 * windows are registered by role in owned_, which the exit and error paths walk.
 */
#include "ui/vantor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QFontMetrics>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "predict/navigation.h"
#include "settings/catalogue.h"
#include "settings/value_parse.h"
#include "ui/about.h"
#include "ui/calendar_widgets.h"
#include "ui/categories.h"
#include "ui/moon_picture.h"
#include "ui/month_printing.h"
#include "ui/phases.h"
#include "ui/report.h"
#include "ui/setting_files.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

// Layout of the window in logical pixels. The calendar takes the first
// 306 pixels (4590 twips); the legend and the buttons lie beyond.
constexpr int kCalendarWidth = kVantorWidthTwips / kTwipsPerPixel;
constexpr int kColumnWidth = 136;
// kFullWidth = 306 + 136 = 442 is the widest the window may become; the legend column shows only
// when it is widened past 306.
constexpr int kFullWidth = kCalendarWidth + kColumnWidth;
constexpr int kMargin = 6;
constexpr int kSlotWidth = 58;
constexpr int kCellWidth = 42;
constexpr int kDayHeight = 20;
constexpr int kBandHeight = 8;
// Each calendar row is 20 (day) + 8 (band) + 3 (gap) = 31 pixels high.
constexpr int kRowHeight = kDayHeight + kBandHeight + 3;
constexpr int kStripTop = 2;
constexpr int kHeaderTop = 76;
constexpr int kWeekdayTop = 118;
constexpr int kGridTop = 136;
// 136 + 6 × 31 + 4 = 326: six grid rows below the headers, plus a small bottom margin.
constexpr int kCentreHeight = kGridTop + 6 * kRowHeight + 4;

const QString kProduct = QStringLiteral("Quillmoor");
const QString kInstallTitle = QStringLiteral("Quillmoor - Installation");
const QString kLanguageMessage = QStringLiteral("An English Language Setting is Required");
const QString kChangeColor = QStringLiteral("Click to Change Color");

const QColor kLightGreenQ(0xC0, 0xFF, 0xC0);
const QColor kNextMonthGrey(0x80, 0x80, 0x80);

QString qs(std::string_view text) {
  // The size is passed explicitly because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ss(const QString& text) { return text.toStdString(); }

QColor toQColor(predict::Color c) {
  // Color keeps red in the low byte, green in the next and blue in the third: for example,
  // 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. fromQColor below packs in the same order.
  return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                static_cast<int>((c >> 16) & 0xFFu));
}

predict::Color fromQColor(const QColor& c) {
  return static_cast<predict::Color>(c.red()) | (static_cast<predict::Color>(c.green()) << 8) |
         (static_cast<predict::Color>(c.blue()) << 16);
}

int toInt(std::int64_t v) { return static_cast<int>(v); }

// The colour rules of the predictions layer, answered by our dialogs.
class DialogColorPicker final : public predict::ColorDialog {
 public:
  DialogColorPicker(ui::ColorDialog& colors, MessageBoxes& messages, QWidget* parent)
      : colors_(colors), messages_(messages), parent_(parent) {}

  std::optional<predict::Color> pickColor(predict::Color initial) override {
    const std::optional<QColor> chosen = colors_.pick(parent_, toQColor(initial));
    // No colour chosen, for example after a cancelled dialog, is passed on as nullopt.
    if (!chosen) {
      return std::nullopt;
    }
    return fromQColor(*chosen);
  }

  bool askRetry(std::string_view title, std::string_view message) override {
    // Only Ok means retry; Cancel or a closed box gives false.
    return messages_.show(parent_, QMessageBox::Warning, qs(title), qs(message),
                          QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  }

 private:
  ui::ColorDialog& colors_;
  MessageBoxes& messages_;
  QWidget* parent_;
};

// The busy pointer for the length of a scope.
class BusyPointer {
 public:
  // Qt keeps override cursors on a stack, so nested BusyPointers each push and pop one. The
  // destructor restores the cursor even when an exception leaves the scope, as in Display_Click.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// showPhaseStrip picks among these three: the plain day style, kPhaseTodayStyle for an emphasised
// day, and kPhaseGreyStyle for a grey day.
const char* const kPhaseDayStyle =
    "QLabel { background: #dfe6f0; color: black; border: 1px solid #aab6c8; border-radius: 3px; }";
const char* const kPhaseTodayStyle =
    "QLabel { background: #34507a; color: white; font-weight: bold; border: 1px solid #1f3350;"
    " border-radius: 3px; }";
const char* const kPhaseGreyStyle =
    "QLabel { background: #dfe6f0; color: #808080; border: 1px solid #aab6c8; border-radius: 3px; }";

}  // namespace

QString tideProgramPath(const QString& programFolder) {
  // The path has no extension; readSession only checks that the program exists there before
  // quoting it into the tide command.
  return programFolder + QStringLiteral("/wxtide32/wxtide32");
}

Vantor::Vantor(settings::SettingsStore& store, const Platform& platform, QWidget* parent)
    : QMainWindow(parent),
      store_(store),
      platform_(platform),
      placement_(store, keys::kVantorPosition) {
  setObjectName(QStringLiteral("Vantor"));
  // Window creation: the session settings and tables first, so that
  // everything built below can show them.
  readSession();
  // The gradient table is built once here, and every later Display_Click passes it to
  // ComputeMonthModel.
  gradientTable_ = predict::InitializePhaseGradientArray();

  buildCentre();
  buildMenus();
  buildStatusBar();

  // The printed month and the month log.
  auto* printing = new MonthPrinting(*this, store_, platform_);
  // The toolbar buttons and the File menu actions share the same printing slots; Open on either
  // calls OpenLogFile.
  connect(printCmd_, &QPushButton::clicked, printing, &MonthPrinting::PrintMonth);
  connect(printCtl_, &QAction::triggered, printing, &MonthPrinting::PrintCtl_Click);
  connect(saveCtl_, &QAction::triggered, printing, &MonthPrinting::SaveFileCtl_Click);
  connect(openCmd_, &QPushButton::clicked, printing, &MonthPrinting::OpenLogFile);
  connect(openCtl_, &QAction::triggered, printing, &MonthPrinting::OpenLogFile);

  // Setting files and the setup guide.
  settingFiles_ = new SettingFiles(*this, store_, platform_);
  connect(saveSettingsCtl_, &QAction::triggered, settingFiles_, &SettingFiles::SaveSettings);
  connect(openSettingsCtl_, &QAction::triggered, settingFiles_, &SettingFiles::OpenSettings);
  connect(setupCtl_, &QAction::triggered, this, &Vantor::showSetupGuide);
  // The setup timer below emits this signal instead of calling showSetupGuide, so every request
  // takes the same signal path.
  connect(this, &Vantor::setupGuideRequested, this, &Vantor::showSetupGuide);

  // The weather panel is there only when the weather program is.
  weatherInstalled_ = platform_.programs.exists(kWeatherProgramPath);
  // panel_[5] is the sixth panel, with key "W". Clicking it runs runWeatherProgram, so it is shown
  // only when that program is found.
  panel_[5]->setVisible(weatherInstalled_);

  resetVantor_.setSingleShot(true);
  // A 1 ms single shot lets the recomputation run after the current event has finished. Calling
  // start() again while it is pending restarts it, so several requests in a row collapse into one
  // ResetVantor_Timer.
  resetVantor_.setInterval(1);
  connect(&resetVantor_, &QTimer::timeout, this, &Vantor::ResetVantor_Timer);
  // Steps inside one interval are shown together: the timer is not
  // restarted by later steps, so holding an arrow key still refreshes.
  scrollTimer_.setSingleShot(true);
  scrollTimer_.setInterval(250);
  connect(&scrollTimer_, &QTimer::timeout, this, &Vantor::ScrollTimer_Timer);
  setupGuideTimer_.setSingleShot(true);
  setupGuideTimer_.setInterval(1000);
  connect(&setupGuideTimer_, &QTimer::timeout, this, [this] {
    // tipsFlag is read from the store by readSession when the window is built, so a change Tips
    // saves with OK counts from the next run.
    if (session_.tipsFlag == QStringLiteral("Y")) {
      Q_EMIT setupGuideRequested();
    }
  });
  downloadSkelbrinTimer_.setSingleShot(true);
  downloadSkelbrinTimer_.setInterval(1500);
  connect(&downloadSkelbrinTimer_, &QTimer::timeout, this, [this] {
    // This page is opened 1.5 s after the download question is answered "Yes"; it is a local file
    // beside the program.
    platform_.browser.open(QUrl::fromLocalFile(platform_.programFolder +
                                               QStringLiteral("/download-skelbrin.html")));
  });
  downloadWxtideTimer_.setSingleShot(true);
  downloadWxtideTimer_.setInterval(1500);
  connect(&downloadWxtideTimer_, &QTimer::timeout, this, [this] {
    platform_.browser.open(QUrl::fromLocalFile(platform_.programFolder +
                                               QStringLiteral("/download-wxtide32.html")));
  });
}

Vantor::~Vantor() = default;

void Vantor::readSession() {
  session_.zone = settings::ReadTimeZone(store_);
  session_.location = settings::ReadLocation(store_);
  session_.tipsFlag = qs(store_.read(keys::kTips));
  const QString tide = tideProgramPath(platform_.programFolder);
  // An empty tideCommand means no tide program was found, and askInstallQuestions reads it that
  // way.
  session_.tideCommand = platform_.programs.exists(tide)
                             ? QStringLiteral("\"") + tide + QStringLiteral("\"")
                             : QString();
}

void Vantor::setHover(QWidget* widget, std::function<void()> onEnter) {
  // eventFilter runs the first matching entry in hovers_ when the widget gets an Enter event. A
  // second setHover on the same widget would add an entry that never runs.
  widget->installEventFilter(this);
  hovers_.emplace_back(widget, std::move(onEnter));
}

void Vantor::buildCentre() {
  auto* centre = new QWidget(this);
  centre->setObjectName(QStringLiteral("Centre"));
  // The width may range from the calendar alone (306) to the calendar plus the legend column
  // (442); the height is fixed at 326.
  centre->setMinimumSize(kCalendarWidth, kCentreHeight);
  centre->setMaximumSize(kFullWidth, kCentreHeight);
  setCentralWidget(centre);
  // The background answers every move over it, not only the entering:
  // coming back from a control inside it is no entering.
  centre->setMouseTracking(true);
  setHover(centre, [this] { hoverBackground(); });

  QFont smallFont = font();
  smallFont.setPointSizeF(smallFont.pointSizeF() * 0.85);

  // The phase strip: time label (on hover), picture, day number, mark.
  for (int j = 0; j < 5; ++j) {
    const auto u = static_cast<std::size_t>(j);
    // The slots are 59 pixels apart: slot 0 starts at x = 6 and slot 4 at 242, ending at 300,
    // inside the 306-pixel calendar.
    const int x = kMargin + j * (kSlotWidth + 1);
    const QString n = QString::number(j + 1);
    auto* time = new QLabel(centre);
    time->setObjectName(QStringLiteral("PhaseTime_") + n);
    time->setFont(smallFont);
    time->setAlignment(Qt::AlignCenter);
    time->setGeometry(x, kStripTop, kSlotWidth, 14);
    time->hide();
    phaseTime_[u] = time;

    auto* picture = new MoonPicture(centre);
    picture->setObjectName(QStringLiteral("PhasePicture_") + n);
    // (58 - 28) / 2 = 15 centres the 28-pixel picture in its slot; the day label below uses (58 -
    // 26) / 2 = 16.
    picture->setGeometry(x + (kSlotWidth - 28) / 2, kStripTop + 15, 28, 28);
    phasePicture_[u] = picture;

    auto* day = new QLabel(centre);
    day->setObjectName(QStringLiteral("PhaseDay_") + n);
    day->setAlignment(Qt::AlignCenter);
    day->setGeometry(x + (kSlotWidth - 26) / 2, kStripTop + 45, 26, 16);
    day->setStyleSheet(QString::fromLatin1(kPhaseDayStyle));
    day->hide();
    phaseDay_[u] = day;

    auto* mark = new QLabel(centre);
    mark->setObjectName(QStringLiteral("PhaseMark_") + n);
    // Bold and as large as the row between the day and the month allows.
    QFont markFont = font();
    markFont.setPixelSize(14);
    markFont.setBold(true);
    mark->setFont(markFont);
    mark->setAlignment(Qt::AlignCenter);
    mark->setGeometry(x, kStripTop + 60, kSlotWidth, 14);
    phaseMark_[u] = mark;

    // The picture and the day both reveal the slot's time label and name. The mark and the time
    // label themselves have no hover.
    setHover(picture, [this, j] { hoverPhaseSlot(j); });
    setHover(day, [this, j] { hoverPhaseSlot(j); });
  }

  // Month and year with their scroll bars.
  QFont captionFont = font();
  captionFont.setBold(true);
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
  const int monthWidth = 176;
  const int yearX = kMargin + monthWidth + 8;
  const int yearWidth = kCalendarWidth - kMargin - yearX;
  monthCaption_ = new QLabel(centre);
  monthCaption_->setObjectName(QStringLiteral("MonthCaption"));
  monthCaption_->setFont(captionFont);
  monthCaption_->setAlignment(Qt::AlignCenter);
  monthCaption_->setGeometry(kMargin, kHeaderTop, monthWidth, 22);
  monthScroll_ = new QScrollBar(Qt::Horizontal, centre);
  monthScroll_->setObjectName(QStringLiteral("MonthScroll"));
  // The range reaches one step past each end of the month indices 0..11, so a step before January
  // or after December still changes the value and reaches MonthScroll_Change.
  monthScroll_->setRange(-1, 12);
  monthScroll_->setPageStep(1);
  monthScroll_->setGeometry(kMargin, kHeaderTop + 23, monthWidth, 16);
  // Strong focus lets the scroll bar take the arrow keys that eventFilter remaps; Form_Load gives
  // it the focus at start.
  monthScroll_->setFocusPolicy(Qt::StrongFocus);
  monthScroll_->setToolTip(QStringLiteral("Previous and next month"));
  // Qt's scroll bars invert their keys for the wheel's sake, which turns
  // Right into the previous month; the filter puts the keys right.
  monthScroll_->installEventFilter(this);
  connect(monthScroll_, &QScrollBar::valueChanged, this, &Vantor::MonthScroll_Change);

  yearCaption_ = new QLabel(centre);
  yearCaption_->setObjectName(QStringLiteral("YearCaption"));
  yearCaption_->setFont(captionFont);
  yearCaption_->setAlignment(Qt::AlignCenter);
  yearCaption_->setGeometry(yearX, kHeaderTop, yearWidth, 22);
  yearScroll_ = new QScrollBar(Qt::Horizontal, centre);
  yearScroll_->setObjectName(QStringLiteral("YearScroll"));
  // The value is used as an index into yearList_, whose item 0 is 2000, so value 1 stands for
  // 2001.
  yearScroll_->setRange(1, 100);
  yearScroll_->setPageStep(1);
  yearScroll_->setGeometry(yearX, kHeaderTop + 23, yearWidth, 16);
  yearScroll_->setToolTip(QStringLiteral("Previous and next year"));
  connect(yearScroll_, &QScrollBar::valueChanged, this, &Vantor::YearScroll_Change);

  // The hidden selectors the recomputation reads its month and year from.
  monthSelector_ = new QComboBox(centre);
  monthSelector_->setObjectName(QStringLiteral("MonthSelector"));
  monthSelector_->setEditable(true);
  for (int m = 0; m < 12; ++m) {
    monthSelector_->addItem(qs(predict::kMonthNames[static_cast<std::size_t>(m)]),
                            predict::DaysInMonth(m, 2001));
  }
  monthSelector_->hide();
  daysInMonthText_ = new QLabel(centre);
  daysInMonthText_->setObjectName(QStringLiteral("DaysInMonth"));
  daysInMonthText_->hide();
  yearList_ = new QComboBox(centre);
  yearList_->setObjectName(QStringLiteral("YearList"));
  yearList_->hide();

  // Weekday headings and the 42 cells.
  static constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
  for (int c = 0; c < 7; ++c) {
    auto* heading = new QLabel(QString::fromLatin1(kWeekdays[static_cast<std::size_t>(c)]), centre);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(kMargin + c * kCellWidth, kWeekdayTop, kCellWidth, 16);
  }
  QPalette cellPalette = palette();
  cellPalette.setColor(QPalette::Window, kLightGreenQ);
  cellPalette.setColor(QPalette::WindowText, Qt::black);
  for (int i = 0; i < predict::kCalendarCells; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int cellNumber = i + 1;
    // Cell i sits at column i % 7 and row i / 7. For example, cell 9 (i = 8) lands at x = 6 + 42 +
    // 1 = 49 and y = 136 + 31 = 167, with its band at y = 188.
    const int x = kMargin + (i % 7) * kCellWidth + 1;
    const int y = kGridTop + (i / 7) * kRowHeight;
    auto* day = new DayNumber(centre);
    day->setObjectName(QStringLiteral("DayofMonth_%1").arg(cellNumber));
    day->setPalette(cellPalette);
    day->setGeometry(x, y, kCellWidth - 2, kDayHeight);
    connect(day, &DayNumber::clicked, this, [this, cellNumber] { DayofMonth_Click(cellNumber); });
    setHover(day, [this] {
      // While a time zone or location editor is open, a day click is ignored, so the hover says
      // what to finish first.
      setStatusText(zoneOrLocationOpen() ? QStringLiteral("Set Time Zone / Location")
                                         : QString());
    });
    dayOfMonth_[u] = day;

    auto* band = new ColorPatch(centre);
    band->setObjectName(QStringLiteral("PredictedDay_%1").arg(cellNumber));
    band->setColor(kLightGreenQ);
    band->setGeometry(x, y + kDayHeight + 1, kCellWidth - 2, kBandHeight);
    connect(band, &ColorPatch::clicked, this, [this, cellNumber] { PredictedDay_Click(cellNumber); });
    setHover(band, [this, cellNumber] {
      const predict::DayCell& cell = model_.cell(cellNumber);
      // Empty cells and gradient mode show no category. Otherwise the band colour is matched back
      // to its category's name, and an unmatched colour clears the status text.
      if (cell.empty() || gradientMode_) {
        return;
      }
      const auto category = predict::CategoryOfBandColor(colors_, cell.band);
      setStatusText(category ? categoryNames_[static_cast<std::size_t>(*category)] : QString());
    });
    predictedDay_[u] = band;
  }

  // The right-hand column: buttons, then the category legend.
  const int colX = kCalendarWidth + 4;
  const int buttonWidth = kColumnWidth - 12;
  openCmd_ = new QPushButton(QStringLiteral("&Open"), centre);
  openCmd_->setObjectName(QStringLiteral("OpenFile"));
  openCmd_->setGeometry(colX, 8, buttonWidth, 26);
  printCmd_ = new QPushButton(QStringLiteral("&Print"), centre);
  printCmd_->setObjectName(QStringLiteral("PrintCmd"));
  printCmd_->setGeometry(colX, 38, buttonWidth, 26);
  exitCmd_ = new QPushButton(QStringLiteral("Exit"), centre);
  exitCmd_->setObjectName(QStringLiteral("ExitCmd"));
  exitCmd_->setGeometry(colX, 68, buttonWidth, 26);
  connect(exitCmd_, &QPushButton::clicked, this, &Vantor::Exit_Click);
  setHover(exitCmd_, [this] { setStatusText(QStringLiteral("Exit Quillmoor")); });
  setHover(openCmd_, [this] { setStatusText(QStringLiteral("Open a saved Log File")); });

  catType_ = new QLabel(centre);
  catType_->setObjectName(QStringLiteral("CatType"));
  QFont typeFont = font();
  typeFont.setBold(true);
  catType_->setFont(typeFont);
  catType_->setGeometry(colX, kWeekdayTop - 12, buttonWidth, 18);
  // A click on the type, as on a rating name, opens the Phase Categories editor.
  catType_->installEventFilter(this);
  static constexpr std::array<double, 4> kLegendAges{kAgeFullMoon, kAgeQuarterA, kAgeNewMoon,
                                                     kAgeQuarterB};
  static constexpr std::array<const char*, 4> kSwatchNames{"HighColor", "MediumColor", "LowColor",
                                                           "PoorColor"};
  for (int i = 0; i < 4; ++i) {
    const auto u = static_cast<std::size_t>(i);
    // The four legend rows start at y = 126, 160, 194 and 228, each 34 pixels apart.
    const int y = kGridTop - 10 + i * 34;
    auto* picture = new MoonPicture(centre);
    picture->setObjectName(QStringLiteral("LegendPicture_%1").arg(i));
    picture->setMoon(kLegendAges[u], false);
    picture->setGeometry(colX, y, 26, 26);
    legendPicture_[u] = picture;

    auto* swatch = new ColorPatch(centre);
    swatch->setObjectName(QString::fromLatin1(kSwatchNames[u]));
    swatch->setFramed(true);
    swatch->setGeometry(colX + 32, y + 2, 24, 22);
    const auto category = predict::kAllCategories[u];
    // category is captured by value, so each swatch asks to change its own category's colour.
    connect(swatch, &ColorPatch::clicked, this, [this, category] { changeCategoryColor(category); });
    setHover(swatch, [this, category] {
      // The Poor swatch invites a click even in gradient mode, where the
      // click only explains that the colour is fixed.
      if (!gradientMode_ || category == predict::RatingCategory::Poor) {
        setStatusText(kChangeColor);
      }
    });
    swatch_[u] = swatch;

    auto* name = new QLabel(centre);
    name->setObjectName(QStringLiteral("CatName_%1").arg(i));
    name->setGeometry(colX + 62, y + 4, kColumnWidth - 70, 18);
    setHover(name, [this] { setStatusText(QStringLiteral("Click to Change Category")); });
    catName_[u] = name;
  }
}

void Vantor::buildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  openCtl_ = file->addAction(QStringLiteral("&Open"));
  openCtl_->setObjectName(QStringLiteral("OpenCntl"));
  saveCtl_ = file->addAction(QStringLiteral("&Save"));
  saveCtl_->setObjectName(QStringLiteral("SaveFileCtl"));
  printCtl_ = file->addAction(QStringLiteral("&Print"));
  printCtl_->setObjectName(QStringLiteral("PrintCtl"));
  file->addSeparator();
  openSettingsCtl_ = file->addAction(QStringLiteral("Op&en Settings"));
  openSettingsCtl_->setObjectName(QStringLiteral("OpenSettingsCtl"));
  saveSettingsCtl_ = file->addAction(QStringLiteral("S&ave Settings"));
  saveSettingsCtl_->setObjectName(QStringLiteral("SaveSettingsCtl"));
  file->addSeparator();
  exitCtl_ = file->addAction(QStringLiteral("E&xit"));
  exitCtl_->setObjectName(QStringLiteral("ExitCtl"));
  connect(exitCtl_, &QAction::triggered, this, &Vantor::Exit_Click);

  QMenu* setup = bar->addMenu(QStringLiteral("Setup"));
  setup->setObjectName(QStringLiteral("SetupMenu"));
  timeZoneCntl_ = setup->addAction(QStringLiteral("&Time Zone"));
  // The object names of these Setup actions are what Tips::triggerMenu looks up by name, so they
  // have to stay in step with the guide.
  timeZoneCntl_->setObjectName(QStringLiteral("TimeZoneCntl"));
  locationCtl_ = setup->addAction(QStringLiteral("&Location"));
  locationCtl_->setObjectName(QStringLiteral("LocationCtl"));
  reportCtl_ = setup->addAction(QStringLiteral("&Report Title and Headings"));
  reportCtl_->setObjectName(QStringLiteral("ReportCtl"));
  categoriesCtl_ = setup->addAction(QStringLiteral("Phase &Categories"));
  categoriesCtl_->setObjectName(QStringLiteral("CategoriesCtl"));
  phaseSettingsCtl_ = setup->addAction(QStringLiteral("Phase S&ettings"));
  phaseSettingsCtl_->setObjectName(QStringLiteral("PhaseSettingsCtl"));
  connect(reportCtl_, &QAction::triggered, this, &Vantor::openReportHeadings);
  connect(categoriesCtl_, &QAction::triggered, this, &Vantor::openPhaseCategories);
  connect(phaseSettingsCtl_, &QAction::triggered, this, &Vantor::openPhaseSettings);

  QMenu* help = bar->addMenu(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  contentsCtl_ = help->addAction(QStringLiteral("&Contents"));
  contentsCtl_->setObjectName(QStringLiteral("ContentsCtl"));
  connect(contentsCtl_, &QAction::triggered, this,
          [this] { platform_.browser.open(QUrl::fromLocalFile(helpAddress_)); });
  setupCtl_ = help->addAction(QStringLiteral("&Setup"));
  setupCtl_->setObjectName(QStringLiteral("SetupCtl"));
  help->addSeparator();
  aboutCtl_ = help->addAction(QStringLiteral("&About"));
  aboutCtl_->setObjectName(QStringLiteral("AboutCtl"));
  connect(aboutCtl_, &QAction::triggered, this, [this] {
    // About is built at the first request and reused after that; it is also registered as an owned
    // window, so exit closes it.
    if (about_ == nullptr) {
      about_ = new About(this);
      setOwnedWindow(OwnedWindow::About, about_);
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
  });

  connect(timeZoneCntl_, &QAction::triggered, this, [this] {
    // The solunar windows are hidden, not closed, before the editor request; the signal's
    // receivers open the editor.
    hideSolunarWindows();
    Q_EMIT timeZoneRequested();
  });
  connect(locationCtl_, &QAction::triggered, this, [this] {
    hideSolunarWindows();
    Q_EMIT locationRequested();
  });
}

void Vantor::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(false);
  static constexpr std::array<const char*, 6> kKeys{"", "L", "A", "H", "T", "W"};
  static constexpr std::array<const char*, 6> kTips{
      "Status Bar", "Click to change Location", "Click to change Moon Phase Timing",
      "Click to change Hemisphere", "Click to change Time Zone", "Get Weather Forecast"};
  // Small type and panels as wide as their longest texts (a location
  // abbreviation, "< >", "N", "gmtd+10:00"), so that panel 1 keeps room
  // for its longest messages at the calendar's width: panels 2 and 5 come
  // out about three times panels 3 and 4, the weather panel the narrowest.
  QFont panelFont = bar->font();
  panelFont.setPixelSize(9);
  bar->setFont(panelFont);
  const QFontMetrics metrics(panelFont);
  const auto fit = [&metrics](const char* text) {
    return metrics.horizontalAdvance(QString::fromLatin1(text)) + 5;
  };
  // Each panel is as wide as its longest text plus 5 pixels. The weather panel takes the
  // hemisphere width less 4.
  const int hemisphereWidth = fit("NN");
  const std::array<int, 6> widths{0, fit("Sydney"), fit("<X>"), hemisphereWidth, fit("gmtd+10:00"),
                                  hemisphereWidth - 4};
  for (std::size_t i = 0; i < 6; ++i) {
    auto* panel = new StatusPanel(QString::fromLatin1(kKeys[i]), bar);
    panel->setObjectName(QStringLiteral("Panel_%1").arg(i + 1));
    panel->setToolTip(QString::fromLatin1(kTips[i]));
    // Panel 1 takes the remaining width through its stretch factor of 1 and carries the status
    // messages that setStatusText writes.
    if (i == 0) {
      panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      panel->setMinimumWidth(20);
      bar->addWidget(panel, 1);
    } else {
      panel->setFixedWidth(widths[i]);
      bar->addWidget(panel, 0);
    }
    connect(panel, &StatusPanel::clicked, this, &Vantor::StatusBar_PanelClick);
    panel_[i] = panel;
  }
  // Panel 3 starts as "<X>"; Form_Load replaces it with the stored phase timing.
  panel_[2]->setText(QStringLiteral("<X>"));
  panel_[5]->setWeatherPicture(true);
}

void Vantor::setVisible(bool visible) {
  // This runs only before the first showing: loaded_ turns true in showEvent, so later showings
  // keep the size and place the user left.
  if (visible && !loaded_) {
    // The fixed width and the stored place, before the window system
    // sees the window: a window resized or moved after it was created
    // gets its inner corner put at the place.
    setMinimumWidth(kCalendarWidth);
    setMaximumWidth(kFullWidth);
    // Activating the layout first makes sizeHint include the menu bar and the status bar, so the
    // fixed height holds the whole window.
    layout()->activate();
    setFixedHeight(sizeHint().height());
    resize(kCalendarWidth, height());
    placement_.restore(*this);
  }
  QMainWindow::setVisible(visible);
}

void Vantor::showEvent(QShowEvent* event) {
  if (!loaded_) {
    // Setting loaded_ before Form_Load keeps it to a single run even if the form is shown again
    // while loading.
    loaded_ = true;
    Form_Load();
  }
  QMainWindow::showEvent(event);
}

void Vantor::Form_Load() {
  const QDate today = platform_.clock.now().date();
  // 1. The shown year starts as the system's.
  year_ = today.year();
  // 2. The help page beside the program.
  helpAddress_ = platform_.programFolder + QStringLiteral("/index.html");
  // 3. Size and position were set just before showing (setVisible).
  store_.save(keys::kVantorWidth, QString::number(kVantorWidthTwips).toStdString());
  // 4. Category type and gradient mode.
  categoryType_ = qs(store_.read(keys::kCategoryType));
  // In gradient mode the print and the phase editors are disabled, and a band hover or a band
  // click does nothing.
  catType_->setText(categoryType_);
  gradientMode_ = predict::GradientMode(ss(categoryType_));
  applyGradientMode();
  // 5. Category names, swatches at their defaults.
  for (std::size_t i = 0; i < 4; ++i) {
    categoryNames_[i] = qs(store_.read(keys::kCategoryNames[i]));
    catName_[i]->setText(categoryNames_[i]);
  }
  // Default colours first; step 8 overlays the stored ones, so a category with nothing stored
  // keeps its default.
  colors_ = predict::CategoryColors{};
  // 6. Clamp the year to the calendar's range.
  if (year_ <= predict::kFirstShownYear) {
    year_ = predict::kFirstShownYear;
  } else if (year_ >= predict::kLastShownYear) {
    year_ = predict::kLastShownYear;
  }
  // 7. Year scroll bar and the hidden year list. Signals stay blocked:
  // setting up the controls is not a scroll step.
  {
    const QSignalBlocker blockYear(yearScroll_);
    const QSignalBlocker blockMonth(monthScroll_);
    yearScroll_->setMinimum(1);
    // YearProcess turns the year text into the scroll value, which is also the yearList_ index.
    // For example, a value of 25 selects item "2025", since item 0 is 2000.
    const int yearValue = predict::YearProcess(std::to_string(year_));
    yearScroll_->setValue(yearValue);
    yearList_->clear();
    for (int y = 2000; y <= predict::kLastShownYear; ++y) {
      yearList_->addItem(QString::number(y));
    }
    yearList_->setCurrentIndex(yearValue);
    yearCaption_->setText(yearList_->currentText());
    // 8. Stored category colours over the defaults.
    colors_ = predict::LoadCategoryColors(store_, colors_);
    for (auto category : predict::kAllCategories) {
      setSwatch(category, colors_.of(category));
    }
    // 9. The current month.
    monthIndex_ = today.month() - 1;
    // The month scroll value equals the month index: January is 0 and December is 11.
    monthScroll_->setValue(monthIndex_);
    updateMonthSelector();
  }
  // 10. From now on the recomputation reads the year list.
  yearChosen_ = true;
  // 11. Phase timing: anything but "N" counts as on.
  session_.phaseTiming = store_.read(keys::kPhaseTiming) != "N";
  // The same texts are used by StatusBar_PanelClick: "< >" for timing on and "<X>" for timing off.
  panel_[2]->setText(session_.phaseTiming ? QStringLiteral("< >") : QStringLiteral("<X>"));
  // 12. Status bar.
  panel_[0]->setText(QStringLiteral("Welcome!"));
  panel_[1]->setText(qs(session_.location.name));
  panel_[3]->setText(qs(session_.location.hemisphere));
  panel_[4]->setText(qs(session_.zone.ZoneCodeText()));
  // 13. Title.
  setWindowTitle(kProduct + QStringLiteral(" - ") + categoryType_);
  // 14. The first recomputation waits for the window to be up.
  resetVantor_.start();
  setupGuideTimer_.start();
  // 15. The install questions come once the window is on screen, so they
  // have a window to sit over.
  QTimer::singleShot(0, this, [this] {
    askInstallQuestions();
    // 16.
    resetVantor_.start();
  });
  // With the focus on the month scroll bar, the arrow keys page months straight away.
  monthScroll_->setFocus();
}

void Vantor::askInstallQuestions() {
  // After fatalLanguageError has run, no installation questions are asked.
  if (ended_) {
    return;
  }
  bool askTides = true;
  if (store_.read(keys::kRemindWeather) == "Y" && !weatherInstalled_) {
    const auto answer = platform_.messages.show(
        this, QMessageBox::Question, kInstallTitle,
        QStringLiteral("Skelbrin is not installed, would you like to download?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes opens the download page after a delay and skips the tide question. No goes on to the
    // tide question. Any other answer stops this reminder for good and skips the tide question.
    if (answer == QMessageBox::Yes) {
      downloadSkelbrinTimer_.start();
      askTides = false;
    } else if (answer == QMessageBox::No) {
      askTides = true;
    } else {
      store_.save(keys::kRemindWeather, "N");
      askTides = false;
    }
  }
  // Any answer other than Yes or No stores "N", so this reminder is not shown again.
  if (askTides && store_.read(keys::kRemindTides) == "Y" && session_.tideCommand.isEmpty()) {
    const auto answer = platform_.messages.show(
        this, QMessageBox::Question, kInstallTitle,
        QStringLiteral("WXTIDE32 is not installed, would you like to download?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
      downloadWxtideTimer_.start();
    } else if (answer != QMessageBox::No) {
      store_.save(keys::kRemindTides, "N");
    }
  }
}

void Vantor::applyGradientMode() {
  // The printed month, Phase Settings and Phase Categories are greyed out
  // in gradient mode; `built` is where each one was switched on.
  constexpr bool printBuilt = true;
  constexpr bool phaseSettingsBuilt = true;
  constexpr bool categoriesBuilt = true;
  printCmd_->setEnabled(printBuilt && !gradientMode_);
  printCtl_->setEnabled(printBuilt && !gradientMode_);
  phaseSettingsCtl_->setEnabled(phaseSettingsBuilt && !gradientMode_);
  categoriesCtl_->setEnabled(categoriesBuilt && !gradientMode_);
}

void Vantor::setSwatch(predict::RatingCategory category, predict::Color color) {
  colors_.set(category, color);
  swatch_[static_cast<std::size_t>(category)]->setColor(toQColor(color));
}

void Vantor::updateMonthSelector() {
  const QSignalBlocker block(monthSelector_);
  // Index 1 is February; its day count is redone for year_, since buildCentre filled every item
  // using 2001.
  monthSelector_->setItemData(1, predict::DaysInMonth(1, year_));
  monthSelector_->setCurrentIndex(monthIndex_);
  const QString name = qs(predict::kMonthNames[static_cast<std::size_t>(monthIndex_)]);
  // The edit text is set to the plain month name, which Display_Click later reads back through
  // MonthProcess.
  monthSelector_->setEditText(name);
  monthCaption_->setText(name);
  daysInMonthText_->setText(qs(predict::DaysInMonthText(monthIndex_, year_)));
}

void Vantor::MonthScroll_Change(int value) {
  // The current month index and year scroll value are handed to MonthScrollChanged, which returns
  // both scroll values, so a step past December or January can also move the year.
  const predict::NavigationState before{monthIndex_, yearScroll_->value()};
  const predict::NavigationState after = predict::MonthScrollChanged(before, value);
  {
    // Blocking both bars keeps these writes from re-entering MonthScroll_Change or
    // YearScroll_Change.
    const QSignalBlocker blockMonth(monthScroll_);
    const QSignalBlocker blockYear(yearScroll_);
    monthScroll_->setValue(after.monthScroll);
    yearScroll_->setValue(after.yearScroll);
  }
  monthIndex_ = after.MONTH_INDEX();
  year_ = after.year();
  // The year list index follows the year scroll value, so the caption and shownYear agree with the
  // bar.
  yearList_->setCurrentIndex(after.yearScroll);
  yearCaption_->setText(yearList_->currentText());
  updateMonthSelector();
  if (!scrollTimer_.isActive()) {
    scrollTimer_.start();
  }
}

void Vantor::YearScroll_Change(int value) {
  const predict::NavigationState before{monthIndex_, yearScroll_->value()};
  const predict::NavigationState after = predict::YearScrollChanged(before, value);
  year_ = after.year();
  yearList_->setCurrentIndex(after.yearScroll);
  yearCaption_->setText(yearList_->currentText());
  // Only the year moves here; the month index is taken back from the month scroll bar as it
  // stands.
  monthIndex_ = monthScroll_->value();
  updateMonthSelector();
  if (!scrollTimer_.isActive()) {
    scrollTimer_.start();
  }
}

void Vantor::ScrollTimer_Timer() { Display_Click(); }

void Vantor::ResetVantor_Timer() {
  // Panel 2 now shows the location's abbreviation, replacing the full name Form_Load put there.
  panel_[1]->setText(qs(session_.location.abbreviation));
  panel_[3]->setText(qs(session_.location.hemisphere));
  panel_[4]->setText(qs(session_.zone.ZoneCodeText()));
  Display_Click();
}

int Vantor::shownYear() const {
  if (!yearChosen_) {
    return year_;
  }
  // The year comes from the leading digits of the list text, for example "2025" gives 2025.
  return toInt(settings::leadingInteger(ss(yearList_->currentText())));
}

void Vantor::Display_Click() {
  if (ended_) {
    return;
  }
  std::string selectorText = ss(monthSelector_->currentText());
  const std::optional<int> month = predict::MonthProcess(selectorText);
  // A month name that MonthProcess can't read ends the program with the English language message.
  if (!month) {
    fatalLanguageError();
    return;
  }
  try {
    const BusyPointer busy;
    {
      // Both controls are blocked, so writing the month back doesn't start another scroll step.
      const QSignalBlocker blockSelector(monthSelector_);
      const QSignalBlocker blockScroll(monthScroll_);
      monthSelector_->setEditText(qs(selectorText));
      monthIndex_ = *month;
      monthScroll_->setValue(monthIndex_);
    }
    const int year = shownYear();
    // A year outside the calendar's range is thrown and caught below, so it ends the program the
    // same way as an unreadable month.
    if (year < predict::kFirstShownYear || year > predict::kLastShownYear) {
      throw std::out_of_range("shown year outside the calendar");
    }
    predict::MonthInputs inputs;
    inputs.monthIndex = monthIndex_;
    inputs.year = year;
    // Today's day of the month is passed in so the model can mark today's cell.
    inputs.todayDayOfMonth = platform_.clock.now().date().day();
    inputs.zoneHours = session_.zone.hours;
    inputs.zoneMinutes = session_.zone.minutes;
    inputs.zoneSign = session_.zone.sign;
    inputs.daylightSaving = session_.zone.daylightSaving;
    inputs.northern = session_.location.northern();
    inputs.phaseTiming = session_.phaseTiming;
    inputs.colors = colors_;
    for (std::size_t i = 0; i < 4; ++i) {
      inputs.categoryNames[i] = ss(categoryNames_[i]);
    }
    inputs.categoryType = ss(categoryType_);
    model_ = predict::ComputeMonthModel(phaseTable_, gradientTable_, store_, inputs);
    showModel();
  } catch (const std::exception&) {
    fatalLanguageError();
    return;
  }
  // This signal is emitted only after a month was computed and painted without error.
  Q_EMIT monthRecomputed();
}

void Vantor::showPhaseStrip() {
  for (std::size_t j = 0; j < 5; ++j) {
    const predict::PhaseSlot& slot = model_.phases.slots[j];
    phaseTime_[j]->setText(slot.empty() ? QString() : qs(slot.time));
    // Every time label is hidden on a repaint; hoverPhaseSlot reveals one at a time.
    phaseTime_[j]->hide();
    phaseMark_[j]->setText(qs(slot.timingMark));
    switch (slot.picture) {
      case predict::PhasePicture::FullMoon:
        phasePicture_[j]->setMoon(kAgeFullMoon, false);
        break;
      case predict::PhasePicture::QuarterA:
        phasePicture_[j]->setMoon(kAgeQuarterA, false);
        break;
      case predict::PhasePicture::NewMoon:
        phasePicture_[j]->setMoon(kAgeNewMoon, false);
        break;
      case predict::PhasePicture::QuarterB:
        phasePicture_[j]->setMoon(kAgeQuarterB, false);
        break;
      case predict::PhasePicture::Blank:
        phasePicture_[j]->setBlank();
        break;
    }
    QLabel* day = phaseDay_[j];
    if (slot.empty()) {
      day->setText(QString());
      day->hide();
      continue;
    }
    day->setText(qs(slot.day));
    const char* style = kPhaseDayStyle;
    // Grey wins over emphasis, so a grey day never takes the today style.
    if (slot.dayGrey) {
      style = kPhaseGreyStyle;
    } else if (slot.dayEmphasised) {
      style = kPhaseTodayStyle;
    }
    day->setStyleSheet(QString::fromLatin1(style));
    day->show();
  }
}

void Vantor::showModel() {
  showPhaseStrip();
  for (int i = 0; i < predict::kCalendarCells; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const predict::DayCell& cell = model_.cells[u];
    DayNumber* day = dayOfMonth_[u];
    day->setText(cell.empty() ? QString() : QString::number(cell.day));
    day->setEmphasised(cell.today);
    // Selected wins over today: a selected cell that is also today shows the selected bevel, while
    // setEmphasised still marks it as today.
    day->setBevel(cell.selected ? DayNumber::Bevel::Selected
                  : cell.today  ? DayNumber::Bevel::Today
                                : DayNumber::Bevel::Flat);
    predictedDay_[u]->setColor(toQColor(cell.band));
  }
}

void Vantor::hoverPhaseSlot(int slot) {
  const predict::PhaseSlot& s = model_.phases.slots[static_cast<std::size_t>(slot)];
  // A slot with no name leaves the status text and the time labels as they are.
  if (s.name.empty()) {
    return;
  }
  setStatusText(qs(s.name));
  for (int j = 0; j < 5; ++j) {
    phaseTime_[static_cast<std::size_t>(j)]->setVisible(j == slot);
  }
}

void Vantor::setStatusText(const QString& text) { panel_[0]->setText(text); }

void Vantor::DayofMonth_Click(int cell) {
  if (cell < 1 || cell > predict::kCalendarCells) {
    return;
  }
  // This is the same check that the day hover uses to prompt for the time zone or location.
  if (zoneOrLocationOpen()) {
    return;
  }
  {
    const BusyPointer busy;
    // The selection is cleared across the whole grid, in the model and on screen, before the new
    // cell is marked, so at most one cell stays selected.
    for (int i = 0; i < predict::kCalendarCells; ++i) {
      const auto u = static_cast<std::size_t>(i);
      model_.cells[u].selected = false;
      dayOfMonth_[u]->setBevel(DayNumber::Bevel::Flat);
      dayOfMonth_[u]->setEmphasised(model_.cells[u].today);
    }
    const auto u = static_cast<std::size_t>(cell - 1);
    predict::DayCell& clicked = model_.cells[u];
    // Clicking an empty cell clears the selection but keeps the previous selectedDate_ and
    // selectedMoonAge_; the request signal is still emitted.
    if (!clicked.empty()) {
      clicked.selected = true;
      dayOfMonth_[u]->setBevel(DayNumber::Bevel::Selected);
      selectedDate_ = qs(predict::SelectedDateText(model_, cell).value_or(std::string()));
      selectedMoonAge_ = clicked.moonAge;
    }
  }
  Q_EMIT solunarInformationRequested();
}

void Vantor::PredictedDay_Click(int cell) {
  if (cell < 1 || cell > predict::kCalendarCells) {
    return;
  }
  const predict::DayCell& c = model_.cell(cell);
  // Empty cells and gradient mode do nothing, as in the band hover.
  if (c.empty() || gradientMode_) {
    return;
  }
  const auto category = predict::CategoryOfBandColor(colors_, c.band);
  if (category) {
    changeCategoryColor(*category);
  }
}

void Vantor::changeCategoryColor(predict::RatingCategory category) {
  DialogColorPicker picker(platform_.colors, platform_.messages, this);
  // ChangeCategoryColor works on a copy, so colors_ and its swatch change together, through
  // setSwatch, only when the change succeeds.
  predict::CategoryColors colors = colors_;
  const predict::ColorChangeResult result =
      predict::ChangeCategoryColor(picker, store_, colors, category, gradientMode_);
  if (!result.statusText.empty()) {
    setStatusText(qs(result.statusText));
  }
  // Every band painted in the old colour has to be redrawn, so the whole month is recomputed.
  if (result.changed) {
    setSwatch(category, colors.of(category));
    Display_Click();
    Q_EMIT categoryColorsChanged();
  }
}

QColor Vantor::swatchColor(predict::RatingCategory category) const {
  return swatch_[static_cast<std::size_t>(category)]->color();
}

void Vantor::showCategories(const QString& type, const std::array<QString, 4>& names) {
  categoryType_ = type;
  catType_->setText(type);
  for (std::size_t i = 0; i < 4; ++i) {
    categoryNames_[i] = names[i];
    catName_[i]->setText(names[i]);
  }
  setWindowTitle(kProduct + QStringLiteral(" - ") + type);
  // In gradient mode the print and the phase editors are disabled again through applyGradientMode.
  setGradientMode(predict::GradientMode(ss(type)));
}

void Vantor::showStoredCategories() {
  std::array<QString, 4> names;
  for (std::size_t i = 0; i < 4; ++i) {
    names[i] = qs(store_.read(keys::kCategoryNames[i]));
  }
  showCategories(qs(store_.read(keys::kCategoryType)), names);
}

void Vantor::setGradientMode(bool on) {
  gradientMode_ = on;
  applyGradientMode();
}

// Each editor is built once and loaded again every time it opens; an
// editor already on screen is only brought to the front.
void Vantor::openPhaseSettings() {
  if (phases_ == nullptr) {
    phases_ = new Phases(*this, store_, platform_);
    setOwnedWindow(OwnedWindow::PhaseSettings, phases_);
  }
  // A window already on screen is only brought to the front by loadAndShow.
  phases_->loadAndShow();
}

void Vantor::openPhaseCategories() {
  if (categories_ == nullptr) {
    categories_ = new Categories(*this, store_, platform_);
    setOwnedWindow(OwnedWindow::PhaseCategories, categories_);
  }
  categories_->loadAndShow();
}

void Vantor::openReportHeadings() {
  if (report_ == nullptr) {
    report_ = new Report(*this, store_, platform_);
    setOwnedWindow(OwnedWindow::ReportHeadings, report_);
  }
  report_->loadAndShow();
}

void Vantor::StatusBar_PanelClick(const QString& key) {
  if (key == QStringLiteral("H")) {
    // Anything but "S" becomes "S"; "S" becomes "N".
    static constexpr std::string_view kNorth = "N";
    static constexpr std::string_view kSouth = "S";
    // For example, "S" becomes "N", while "N" or an empty value becomes "S".
    const std::string_view next = session_.location.hemisphere == kSouth ? kNorth : kSouth;
    session_.location.hemisphere = std::string(next);
    panel_[3]->setText(qs(next));
    store_.save(keys::kHemisphere, next);
    refreshShownSolunarInformation();
    // The pending recomputation is restarted so the month is drawn for the new hemisphere; the
    // same is done for phase timing below.
    resetVantor_.start();
  } else if (key == QStringLiteral("A")) {
    session_.phaseTiming = !session_.phaseTiming;
    panel_[2]->setText(session_.phaseTiming ? QStringLiteral("< >") : QStringLiteral("<X>"));
    store_.save(keys::kPhaseTiming, session_.phaseTiming ? "Y" : "N");
    refreshShownSolunarInformation();
    resetVantor_.start();
  } else if (key == QStringLiteral("W")) {
    runWeatherProgram();
  } else if (key == QStringLiteral("T")) {
    hideSolunarWindows();
    Q_EMIT timeZoneRequested();
    // The time zone path also restarts the recomputation; the location path doesn't.
    resetVantor_.start();
  } else if (key == QStringLiteral("L")) {
    hideSolunarWindows();
    Q_EMIT locationRequested();
  }
}

void Vantor::hideSolunarWindows() {
  for (OwnedWindow role : {OwnedWindow::SolunarEffect, OwnedWindow::SolunarInformation}) {
    // The solunar windows are only hidden, so they keep their state and can be shown again.
    QWidget* window = owned_[static_cast<std::size_t>(role)].data();
    if (window != nullptr && window->isVisible()) {
      window->hide();
    }
  }
}

void Vantor::showSettingPanels() {
  panel_[3]->setText(qs(session_.location.hemisphere));
  panel_[4]->setText(qs(session_.zone.ZoneCodeText()));
}

void Vantor::refreshShownSolunarInformation() {
  const QWidget* info =
      owned_[static_cast<std::size_t>(OwnedWindow::SolunarInformation)].data();
  // Only a visible information window is asked to refresh.
  if (info != nullptr && info->isVisible()) {
    Q_EMIT solunarInformationRefreshRequested();
  }
}

void Vantor::hoverBackground() {
  setStatusText(QString());
  // Leaving a control for the background clears the status text and hides every phase time label.
  for (QLabel* label : phaseTime_) {
    label->hide();
  }
}

void Vantor::runWeatherProgram() {
  const BusyPointer busy;
  const QDate today = platform_.clock.now().date();
  const QString prefix = QStringLiteral("Skelbrin - ");
  const auto monthName = [](const QDate& d) {
    return qs(predict::kMonthNames[static_cast<std::size_t>(d.month() - 1)]);
  };
  // A weather window titled with this month's name is brought forward if one is running, otherwise
  // one titled with next month's name. For example, in January "Skelbrin - January" is tried, then
  // "Skelbrin - February".
  if (platform_.programs.activate(prefix + monthName(today))) {
    return;
  }
  if (platform_.programs.activate(prefix + monthName(today.addMonths(1)))) {
    return;
  }
  // A failure to start is not reported.
  platform_.programs.start(kWeatherProgramPath, {});
}

void Vantor::fatalLanguageError() {
  if (ended_) {
    return;
  }
  // ended_ makes later calls to this method, Display_Click, askInstallQuestions and Exit_Click
  // stop early or just close the window.
  ended_ = true;
  resetVantor_.stop();
  scrollTimer_.stop();
  setupGuideTimer_.stop();
  platform_.messages.show(this, QMessageBox::Critical, kProduct, kLanguageMessage,
                          QMessageBox::Ok);
  // The owned windows are hidden, not closed, so none of their close handling runs on this path.
  for (const QPointer<QWidget>& window : owned_) {
    if (window != nullptr) {
      window->hide();
    }
  }
  hide();
  // Exit code 1 marks this ending; Exit_Click emits 0.
  Q_EMIT programEnded(1);
}

bool Vantor::zoneOrLocationOpen() const {
  // Only a visible Time Zone or Location window counts; one that has been built but is hidden
  // doesn't.
  for (OwnedWindow editor : {OwnedWindow::TimeZone, OwnedWindow::Location}) {
    const QWidget* window = owned_[static_cast<std::size_t>(editor)].data();
    if (window != nullptr && window->isVisible()) {
      return true;
    }
  }
  return false;
}

void Vantor::setOwnedWindow(OwnedWindow role, QWidget* window) {
  // A later call for the same role replaces the earlier window.
  owned_[static_cast<std::size_t>(role)] = window;
}

void Vantor::Exit_Click() {
  // A second request, or one after a fatal error, just closes the window without storing or
  // closing anything again.
  if (exiting_ || ended_) {
    close();
    return;
  }
  exiting_ = true;
  // The place is stored before any window closes, so it is the one last seen on screen.
  placement_.store(*this);
  resetVantor_.stop();
  scrollTimer_.stop();
  setupGuideTimer_.stop();
  // The order of OwnedWindow is the order of closing.
  for (const QPointer<QWidget>& window : owned_) {
    if (window != nullptr) {
      window->close();
    }
  }
  // close() comes back through closeEvent with exiting_ already set, so it is accepted without
  // calling Exit_Click again.
  close();
  Q_EMIT programEnded(0);
}

void Vantor::closeEvent(QCloseEvent* event) {
  // Closing from the title bar goes through the same exit steps as the Exit button.
  if (!exiting_ && !ended_) {
    Exit_Click();
  }
  event->accept();
}

bool Vantor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == monthScroll_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      // Right is mapped to the next month and Left to the previous one; the key is consumed so the
      // scroll bar's own handling doesn't reverse it.
      monthScroll_->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                       : QAbstractSlider::SliderSingleStepSub);
      return true;
    }
  }
  // Clicking the category type or any category name opens the Phase Categories editor, and the
  // click is consumed.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      (watched == catType_ ||
       std::find(catName_.begin(), catName_.end(), watched) != catName_.end())) {
    openPhaseCategories();
    return true;
  }
  // The background answers every mouse move, since returning to it from a child control brings no
  // Enter event.
  if (event->type() == QEvent::MouseMove && watched == centralWidget()) {
    hoverBackground();
  } else if (event->type() == QEvent::Enter) {
    // Only the first hover entry registered for the widget runs; the event then goes on to the
    // base class.
    for (const auto& [object, onEnter] : hovers_) {
      if (object == watched) {
        onEnter();
        break;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace quillmoor::ui
