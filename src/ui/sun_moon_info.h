// SunMoonInfo ("Solunar Information"): the sun and moon data of the day
// clicked in the month view, with live positions refreshed once a second,
// a hint for every field, the legend of the no-event markers, and the way
// to the Solunar Time entry.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "astro/solunar_day.h"
#include "output/report_fill.h"
#include "settings/settings_store.h"
#include "ui/hover_table.h"
#include "ui/platform.h"
#include "ui/solunar_reports.h"
#include "ui/solunar_time.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace quillmoor::ui {

class Vantor;
class MoonPhasePanel;
class LunarInfo;

// A command drawn as a small picture with a raised and a pressed look.
class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Glyph { Clock, Effect, Report, Next };
  enum class Look { Up, Down };
  PictureButton(Glyph glyph, QWidget* parent);
  void setLook(Look look);
  Look look() const { return look_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyph glyph_;
  Look look_ = Look::Up;
};

class SunMoonInfo : public QWidget {
  Q_OBJECT
 public:
  // Joins the main window: answers its day clicks and registers itself
  // (and the Solunar Time entry) as windows it owns. The window is a child
  // of `owner` and lives as long as it.
  SunMoonInfo(Vantor& owner, settings::SettingsStore& store, const Platform& platform);
  ~SunMoonInfo() override;

  const astro::SolunarDay& solunarDay() const { return day_; }
  SolunarTime& solunarTime() { return *solunarTime_; }
  QString statusText() const;
  QTimer& sunInfoUpdate() { return sunInfoUpdate_; }
  QTimer& arrowTimer() { return arrowTimer_; }
  // What the last refresh left for the solunar periods of the day.
  const astro::SolunarState& solunarState() const { return state_; }
  // The selected day, place and time as a refresh would use them now;
  // nothing before a day was chosen.
  std::optional<astro::SolunarInput> currentInput() const;
  // The Solunar Effect window while it is loaded.
  LunarInfo* lunarInfo() const;

  // The answer to a day click: load when needed, show, refresh.
  void showSelectedDay();
  // Every activation.
  void RefreshSolunarInformation();
  // Once a second, and at each Solunar Time step.
  void UpdateLivePositions();

  void TimeButton_Click();
  void EffectButton_Click();
  void CommandClose_Click();
  // The solunar information report of the shown day.
  void GenerateReport_Click();
  // Date, title, place and zone of the shown day as both reports head it.
  std::optional<output::ReportHeading> reportHeading() const;
  // The Solunar Effect window's report of this day, from that window's
  // texts and through its report button; true when the page opened.
  bool GenerateSolunarReport(const ReportButton& controls,
                             const output::SolunarEffectTexts& effect);

 protected:
  bool event(QEvent* event) override;
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class HoverKind { StatusOnly, StatusAndHint, TimeLabel, TimeField };
  using Hover = HoverTable<HoverKind>::Entry;

  void buildWindow();
  void addHover(QWidget* widget, HoverKind kind, QString status = {}, QString hint = {});
  void hoverOver(const Hover& hover);
  void ShowMarkerLegend(const QLabel* field);
  void ArrowTimer_Timer();
  void backgroundMove();
  void clearHint();
  void setStatusText(const QString& text);
  void showHint(const QString& text);
  void showDay();
  void showLivePositions();
  void endProgram(const QString& message);
  bool timeEntryOpen() const;

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;
  astro::SolunarState state_;
  astro::SolunarDay day_;
  bool loaded_ = false;
  bool ended_ = false;
  WindowPlacement placement_;

  QTimer sunInfoUpdate_;
  QTimer arrowTimer_;
  HoverTable<HoverKind> hovers_{this};
  // A child of this window: it lives exactly as long.
  SolunarTime* solunarTime_ = nullptr;
  // Loaded by the effect button; deletes itself when unloaded.
  QPointer<LunarInfo> lunarInfo_;

  // Value fields by their control names.
  struct Field {
    QLabel* label;
    std::string astro::SolunarDay::*text;
  };
  std::vector<Field> fields_;
  std::vector<QLabel*> timeFields_;

  QGroupBox* sunFrame_ = nullptr;
  QGroupBox* moonFrame_ = nullptr;
  MoonPhasePanel* currentPhase_ = nullptr;
  PictureButton* timeButton_ = nullptr;
  PictureButton* effectButton_ = nullptr;
  PictureButton* generateReport_ = nullptr;
  QPushButton* commandClose_ = nullptr;
  QLabel* twlightInfo_ = nullptr;
  QLabel* labelLegend_ = nullptr;
  QLabel* statusPanel_ = nullptr;
};

}  // namespace quillmoor::ui
