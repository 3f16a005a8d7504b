// The painted parts of the Solunar Effect window: the 24-hour activity
// chart with its bars and sun marks, the hour captions under its axis, and
// the tidal-range needle gauge. Positions are twips of the Activity frame,
// drawn in logical pixels (15 twips each) with fractional coordinates so
// the chart stays sharp on high-density screens.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>

#include "astro/solunar_effect.h"

namespace quillmoor::ui {

// One line of the chart, in twips of the frame: a horizontal bar (y1 ==
// y2) or a vertical mark (x1 == x2).
struct ChartLine {
  QString name;
  QColor color;
  bool visible = false;
  double x1 = 0.0;
  double x2 = 0.0;
  double y1 = 0.0;
  double y2 = 0.0;
};

// The chart covers its whole frame; the frame's title and the labels lie
// above it. Lines: MajorLine1, MajorLine2, MinorLine1, MinorLine2,
// SunRiseLine, SunSetLine.
class ActivityChart : public QWidget {
  Q_OBJECT
 public:
  explicit ActivityChart(QWidget* frame);

  void setBars(const astro::SolunarPeriods& periods);
  void setSunMarks(const astro::ChartMark& rise, const astro::ChartMark& set);
  // Nullptr for an unknown name.
  const ChartLine* line(const QString& name) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum Index { Major1, Major2, Minor1, Minor2, SunRise, SunSet, Count };
  std::array<ChartLine, Count> lines_;
};

// A static axis caption: its text is the caption ("0  1  2 ..."), each
// blank-separated digit drawn under the hour it belongs to, from
// firstHour on.
class AxisCaption : public QLabel {
  Q_OBJECT
 public:
  AxisCaption(const QString& text, int firstHour, QWidget* frame);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int firstHour_;
};

// The tidal-range needle gauge: a dial of 0..28 with the spring-tide mark
// (7, greatest range) at the top and the neap-tide mark (21, least range)
// at the bottom; the ring is widest at spring tides and narrowest at neap
// tides.
class RangeGauge : public QWidget {
  Q_OBJECT
 public:
  explicit RangeGauge(QWidget* parent);
  void setValue(int value);
  int value() const { return value_; }
  // The needle's angle in degrees clockwise from the top of the dial.
  static double needleAngle(double value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int value_ = 0;
};

// X in twips of the frame for a time of day on the bar scale (00:00 at
// 420, 24:00 at 3685).
double ChartXOfMinutes(double minutes);

}  // namespace quillmoor::ui
