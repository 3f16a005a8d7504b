// SolunarTime ("Solunar Time"): an hour and a minute for which the Solunar
// Information window computes the sun's and moon's positions instead of
// the clock time, for as long as this box is open.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "settings/settings_store.h"
#include "ui/platform.h"
#include "ui/window_placement.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace quillmoor::ui {

class SolunarTime : public QWidget {
  Q_OBJECT
 public:
  SolunarTime(settings::SettingsStore& store, const Platform& platform, QWidget* parent);

  int hours() const { return hours_; }
  int minutes() const { return minutes_; }

  // One spinner step: +1 up, -1 down. Hours wrap within 0..24, minutes
  // within 0..59; at 24 hours the minutes are 00 and minute steps are
  // ignored.
  void stepHours(int delta);
  void stepMinutes(int delta);

  void OKCommand_Click();

 Q_SIGNALS:
  // The hour or minute changed: the positions are recomputed at once.
  void timeChanged();
  // The Solunar Information window's hint line is to be emptied.
  void hintCleared();
  // OK closed the box; the clock time applies again.
  void finished();

 protected:
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showValues();
  void scrolled(QScrollBar* bar, bool hoursBar);

  settings::SettingsStore& store_;
  Platform platform_;
  int hours_ = 0;
  int minutes_ = 0;
  bool open_ = false;
  WindowPlacement placement_;

  QLabel* hrs_ = nullptr;
  QLabel* mins_ = nullptr;
  QScrollBar* hrsScroll_ = nullptr;
  QScrollBar* minsScroll_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quillmoor::ui
