// Vantor, the main window: the month calendar with its phase strip, the
// category legend, the menus and the status bar. It owns every other
// window of the program.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "predict/gradient.h"
#include "predict/month_model.h"
#include "predict/phase_table.h"
#include "settings/place.h"
#include "settings/setting_file.h"
#include "settings/settings_store.h"
#include "ui/platform.h"
#include "ui/window_placement.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillmoor::ui {

class About;
class Categories;
class ColorPatch;
class DayNumber;
class MoonPicture;
class Phases;
class Report;
class SettingFiles;
class StatusPanel;

// Fixed paths of the outside programs, as on a Linux installation.
QString tideProgramPath(const QString& programFolder);
inline const QString kWeatherProgramPath = QStringLiteral("/opt/Morvaine/Skelbrin/nimbrol");

inline constexpr int kVantorWidthTwips = 4590;

// The settings that stay in memory for the whole run, read once when the
// main window is created.
struct SessionSettings {
  settings::TimeZoneSetting zone;
  settings::LocationSetting location;  // its hemisphere is the one in force
  QString tipsFlag = QStringLiteral("Y");
  QString tideCommand;  // the quoted tide program path, or empty when missing
  bool phaseTiming = false;
};

// The windows the main window owns, in the order shutdown closes them.
enum class OwnedWindow {
  PhaseSettings,
  TimeZone,
  ReportHeadings,
  PhaseCategories,
  SetupGuide,
  About,
  SolunarTime,
  SolunarEffect,
  SolunarInformation,
  Location,
  Count
};

class Vantor : public QMainWindow {
  Q_OBJECT
 public:
  // Window creation: reads the session settings and loads the tables.
  Vantor(settings::SettingsStore& store, const Platform& platform, QWidget* parent = nullptr);
  ~Vantor() override;

  // Window load runs when the window is first shown.

  const predict::MonthModel& model() const { return model_; }
  const SessionSettings& session() const { return session_; }
  // The desktop services of this run, for the windows the main window owns.
  const Platform& platform() const { return platform_; }
  // The Time Zone and Location editors change the settings in force here.
  SessionSettings& session() { return session_; }
  // Panels 4 and 5 show the hemisphere and zone description in force.
  void showSettingPanels();
  // Hides the Solunar Information and Solunar Effect windows when shown.
  void hideSolunarWindows();
  bool gradientMode() const { return gradientMode_; }

  // The day handed to the Solunar Information window.
  const QString& selectedDate() const { return selectedDate_; }
  int selectedMoonAge() const { return selectedMoonAge_; }

  // Deferred recompute: any window starts it to have the month refreshed
  // once the current event is over.
  QTimer& resetVantor() { return resetVantor_; }

  // Later windows register themselves so shutdown closes them in order.
  void setOwnedWindow(OwnedWindow role, QWidget* window);

  // The recomputation of the shown month and its redraw.
  void Display_Click();
  // Shutdown: stores the position and closes every window.
  void Exit_Click();

  // The day cell (1..42) clicks, also used by keyboard-free tests.
  void DayofMonth_Click(int cell);
  void PredictedDay_Click(int cell);

  // The colour of a rating's swatch, for the windows that show it.
  QColor swatchColor(predict::RatingCategory category) const;
  // The category type shown in the legend.
  const QString& categoryType() const { return categoryType_; }
  // Shows a category type and rating names in the legend and the title,
  // and sets gradient mode from the type (with the items it greys out).
  void showCategories(const QString& type, const std::array<QString, 4>& names);
  // The same from the store, with the main window's defaults.
  void showStoredCategories();
  // Gradient mode and the items it greys out, as the Phase Categories
  // editor finds it on opening.
  void setGradientMode(bool on);
  // The editors, opened the same way by the menus and the setup guide.
  void openPhaseSettings();
  void openPhaseCategories();
  void openReportHeadings();
  // Setting files and the setup guide (setting_files.cpp, tips.cpp).
  settings::SettingsInForce settingsInForce() const;
  // Shows what an opened setting file stored and applied; a whole file
  // also clears the timing marks and recomputes the month.
  void takeSettingFile(const settings::SettingsInForce& inForce,
                       const settings::SettingFileApplied& applied);
  QWidget* ownedWindow(OwnedWindow role) const;
  SettingFiles& settingFiles() { return *settingFiles_; }
  void showSetupGuide();
  // A click on the status-bar panel with this key ("H", "A", ...).
  void PanelClick(const QString& key) { StatusBar_PanelClick(key); }

 Q_SIGNALS:
  // Emitted after every recomputation of the month.
  void monthRecomputed();
  // A day cell was clicked; selectedDate() and selectedMoonAge() hold the
  // day (unchanged when the clicked cell was empty). The Solunar
  // Information window answers this.
  void solunarInformationRequested();
  // A setting the Solunar Information window shows has changed while that
  // window is shown: it is to be shown again, which refreshes it.
  void solunarInformationRefreshRequested();
  // The Time Zone or Location editor is to be shown (menu, panel, or
  // a confirmed tide station).
  void timeZoneRequested();
  void locationRequested();
  // A rating colour changed: windows showing the swatches take it.
  void categoryColorsChanged();
  // The setup-guide timer expired with the setup guide flag "Y".
  void setupGuideRequested();
  // The program must end with this exit code (shutdown, or the fatal
  // language message).
  void programEnded(int exitCode);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The stored place is taken before the window first appears.
  void setVisible(bool visible) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void readSession();
  void buildCentre();
  void buildMenus();
  void buildStatusBar();
  void Form_Load();
  void askInstallQuestions();
  void ResetVantor_Timer();
  void MonthScroll_Change(int value);
  void YearScroll_Change(int value);
  void ScrollTimer_Timer();
  void StatusBar_PanelClick(const QString& key);
  void runWeatherProgram();
  void refreshShownSolunarInformation();
  void hoverBackground();
  void changeCategoryColor(predict::RatingCategory category);
  void setSwatch(predict::RatingCategory category, predict::Color color);
  void applyGradientMode();
  void showModel();
  void showPhaseStrip();
  void hoverPhaseSlot(int slot);
  void setStatusText(const QString& text);
  void fatalLanguageError();
  void setHover(QWidget* widget, std::function<void()> onEnter);
  void updateMonthSelector();
  int shownYear() const;
  // While these editors are open a day click does nothing.
  bool zoneOrLocationOpen() const;

  settings::SettingsStore& store_;
  Platform platform_;
  predict::PhaseTable phaseTable_;
  predict::GradientTable gradientTable_;
  SessionSettings session_;
  predict::MonthModel model_;
  predict::CategoryColors colors_;
  std::array<QString, 4> categoryNames_;
  QString categoryType_;
  bool gradientMode_ = false;

  bool loaded_ = false;
  bool yearChosen_ = false;
  bool exiting_ = false;
  bool ended_ = false;
  int year_ = 2001;
  int monthIndex_ = 0;
  bool weatherInstalled_ = false;
  QString helpAddress_;
  QString selectedDate_;
  int selectedMoonAge_ = 0;
  WindowPlacement placement_;

  QTimer resetVantor_;
  QTimer scrollTimer_;
  QTimer setupGuideTimer_;
  QTimer downloadSkelbrinTimer_;
  QTimer downloadWxtideTimer_;

  // Phase strip, slots 1..5 at index 0..4.
  std::array<QLabel*, 5> phaseTime_{};
  std::array<MoonPicture*, 5> phasePicture_{};
  std::array<QLabel*, 5> phaseDay_{};
  std::array<QLabel*, 5> phaseMark_{};

  QLabel* monthCaption_ = nullptr;
  QLabel* yearCaption_ = nullptr;
  QScrollBar* monthScroll_ = nullptr;
  QScrollBar* yearScroll_ = nullptr;
  QComboBox* monthSelector_ = nullptr;
  QComboBox* yearList_ = nullptr;
  QLabel* daysInMonthText_ = nullptr;

  // Cells 1..42 at index 0..41.
  std::array<DayNumber*, predict::kCalendarCells> dayOfMonth_{};
  std::array<ColorPatch*, predict::kCalendarCells> predictedDay_{};

  QLabel* catType_ = nullptr;
  std::array<QLabel*, 4> catName_{};
  std::array<ColorPatch*, 4> swatch_{};  // Best, Good, Fair, Poor
  std::array<MoonPicture*, 4> legendPicture_{};
  QPushButton* openCmd_ = nullptr;
  QPushButton* printCmd_ = nullptr;
  QPushButton* exitCmd_ = nullptr;

  std::array<StatusPanel*, 6> panel_{};

  QAction* openCtl_ = nullptr;
  QAction* saveCtl_ = nullptr;
  QAction* printCtl_ = nullptr;
  QAction* openSettingsCtl_ = nullptr;
  QAction* saveSettingsCtl_ = nullptr;
  QAction* exitCtl_ = nullptr;
  QAction* timeZoneCntl_ = nullptr;
  QAction* locationCtl_ = nullptr;
  QAction* reportCtl_ = nullptr;
  QAction* categoriesCtl_ = nullptr;
  QAction* phaseSettingsCtl_ = nullptr;
  QAction* contentsCtl_ = nullptr;
  QAction* setupCtl_ = nullptr;
  QAction* aboutCtl_ = nullptr;

  QPointer<About> about_;
  QPointer<Phases> phases_;
  QPointer<Categories> categories_;
  QPointer<Report> report_;
  SettingFiles* settingFiles_ = nullptr;
  std::array<QPointer<QWidget>, static_cast<std::size_t>(OwnedWindow::Count)> owned_{};
  std::vector<std::pair<QObject*, std::function<void()>>> hovers_;
};

}  // namespace quillmoor::ui
