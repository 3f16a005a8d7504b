// LunarInfo ("Solunar Effect"): the day of the Solunar Information window
// as activity periods on a 24-hour chart, with the user's period lengths
// and activity shift, the tidal-range gauge, and the frame of the day's
// tides. It lives only while the Solunar Information window is open.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "astro/solunar_effect.h"
#include "settings/settings_store.h"
#include "tides/qt/tide_process.h"
#include "ui/hover_table.h"
#include "ui/window_placement.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSlider;

namespace quillmoor::ui {

class ActivityChart;
class PictureButton;
class RangeGauge;
class SunMoonInfo;
class TideProvider;
class Vantor;

// One tide event as the Tide frame shows it.
struct TideRowTexts {
  QString time;
  QString value;
  QString type;
  // High water and slack water rows are white, the others pale blue.
  bool white = false;
};

// What the Tide frame shows: eight rows (rows 5..8 share the places of
// rows 1..4 and show when the Next arrow flips the page), the value
// column's caption, and the line under the rows.
struct TideArea {
  std::array<TideRowTexts, 8> rows;
  QString heightOrCurrent = QStringLiteral("    Height");
  QString description;
  bool nextArrowVisible = false;
};

class LunarInfo : public QWidget {
  Q_OBJECT
 public:
  // Load: a child of the Solunar Information window, placed where it was
  // last stored, with the stored activity shift.
  LunarInfo(SunMoonInfo& info, Vantor& owner, settings::SettingsStore& store);
  ~LunarInfo() override;

  // Shown by the effect button, and again for a day clicked in the month
  // while this window is shown: show, raise, focus, recompute.
  void showForDay();
  // Every activation.
  void Activate();
  // Closes the window for good without storing anything (the Solunar
  // Information window closes).
  void unload();

  void OkCmd_Click();
  // The solunar report of the shown texts, opened in the browser.
  void GenerateReport_Click();

  // The tide frame, filled by the tide request of each activation.
  void showTides(const TideArea& area);
  // The Next arrow: the other page of tide rows.
  void CurrentNext_Click();
  // A click on the line under the tide rows: an error line in a message box.
  void WxtideDesc_Click();
  const TideArea& tides() const { return tides_; }

  const astro::SolunarEffect& effect() const { return effect_; }
  const ActivityChart* chart() const { return chart_; }
  QString statusText() const;
  QTimer& arrowTimer() { return arrowTimer_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class HoverKind { StatusOnly, StatusAndHint, Gauge };
  using Hover = HoverTable<HoverKind>::Entry;

  void buildWindow();
  void buildActivityFrame();
  void buildTideFrame();
  void addHover(QWidget* widget, HoverKind kind, QString status = {}, QString hint = {});
  void hoverOver(const Hover& hover);
  void backgroundMove(bool overTideFrame);
  void showHint(const QString& text);
  void setStatusText(const QString& text);
  void ComputeSolunarEffect();
  void tideStep();
  void showPeriods();
  void showLengths();
  void lengthChanged();
  void ActivitySlider_Change();
  void ArrowTimer_Timer();
  void storeAdjustments();

  SunMoonInfo& info_;
  Vantor& owner_;
  settings::SettingsStore& store_;
  WindowPlacement placement_;
  bool lengthsLoaded_ = false;
  bool unloading_ = false;
  astro::SolunarEffect effect_;
  TideArea tides_;
  // The tide program and the request cache; the cache lives as long as the
  // window.
  tides::QProcessTideProgram tideProgram_;
  std::unique_ptr<TideProvider> tideProvider_;

  QTimer arrowTimer_;
  HoverTable<HoverKind> hovers_{this};

  QGroupBox* activityFrame_ = nullptr;
  QGroupBox* tideFrame_ = nullptr;
  ActivityChart* chart_ = nullptr;
  QScrollBar* majorScroll_ = nullptr;
  QScrollBar* minorScroll_ = nullptr;
  QLabel* majorPeriod_ = nullptr;
  QLabel* minorPeriod_ = nullptr;
  QSlider* activitySlider_ = nullptr;
  QLabel* activitySliderDisplay_ = nullptr;
  std::array<QLabel*, 4> periodTexts_{};  // MajorTime1, MajorTime2, MinorTime1, MinorTime2
  RangeGauge* rangeGauge_ = nullptr;
  std::array<std::array<QLabel*, 3>, 8> tideRows_{};  // time, value, type
  QLabel* heightOrCurrent_ = nullptr;
  QLabel* wxtideDesc_ = nullptr;
  PictureButton* currentNext_ = nullptr;
  QLabel* lunarInfoDesc_ = nullptr;
  PictureButton* generateReport_ = nullptr;
  QPushButton* okCmd_ = nullptr;
  QLabel* statusPanel_ = nullptr;
};

}  // namespace quillmoor::ui
