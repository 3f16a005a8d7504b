/*
 * Paints three widgets of the day's effect view. ActivityChart is a 24-hour plot with the four
 * solunar period bars, sunrise and sunset marks, night shading, hour ticks and a noon line.
 * AxisCaption sets hour digits under that same axis. RangeGauge is a dial whose needle and ring
 * show where a value lies between spring and neap tides. Chart positions are kept in twips and
 * turned into pixels by px, and ChartXOfMinutes maps minutes of the day onto the axis for both the
 * chart and its captions. Data arrives through setBars, setSunMarks and setValue, and each of
 * these schedules a repaint.
 */
#include "ui/effect_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>
#include <numbers>

namespace quillmoor::ui {
namespace {

// Pixels per twip; px scales both coordinates by it.
constexpr double kTwip = 1.0 / astro::kChartTwipsPerPixel;
// The plot: the 24-hour axis, and the height the sun marks span.
constexpr double kAxisLeft = astro::kChartLeft;
// Plot limits and bar heights are in twips. Major bars run as horizontal lines at one height and
// minor bars at another, while sun marks span the whole plot height.
constexpr double kPlotTop = 360.0;
constexpr double kPlotBottom = 1500.0;
constexpr double kMajorY = 630.0;
constexpr double kMinorY = 1170.0;
constexpr double kBarWidthPx = 3.0;

// &H00FF8080&, &H0000C000&, &H0080FFFF&, &H000000C0& are blue-green-red.
const QColor kMajorColor(0x80, 0x80, 0xFF);
const QColor kMinorColor(0x00, 0xC0, 0x00);
const QColor kSunRiseColor(0xFF, 0xFF, 0x80);
const QColor kSunSetColor(0xC0, 0x00, 0x00);
const QColor kInk(0x1C, 0x1C, 0x48);

QPointF px(double xTwips, double yTwips) { return {xTwips * kTwip, yTwips * kTwip}; }

}  // namespace

// Minute 0 maps to the axis's left end and minute 1440 to its right end.
double ChartXOfMinutes(double minutes) {
  return kAxisLeft + astro::kBarStartUnitsPerMinute * minutes;
}

ActivityChart::ActivityChart(QWidget* frame) : QWidget(frame) {
  setObjectName(QStringLiteral("ActivityChart"));
  // The chart takes its frame's whole area once, here.
  setGeometry(frame->rect());
  setMouseTracking(true);
  // Every line starts hidden with x at 0. Bars keep y1 equal to y2, so they are horizontal, and
  // the sun marks run from the top of the plot to its bottom.
  lines_[Major1] = {QStringLiteral("MajorLine1"), kMajorColor, false, 0, 0, kMajorY, kMajorY};
  lines_[Major2] = {QStringLiteral("MajorLine2"), kMajorColor, false, 0, 0, kMajorY, kMajorY};
  lines_[Minor1] = {QStringLiteral("MinorLine1"), kMinorColor, false, 0, 0, kMinorY, kMinorY};
  lines_[Minor2] = {QStringLiteral("MinorLine2"), kMinorColor, false, 0, 0, kMinorY, kMinorY};
  lines_[SunRise] = {QStringLiteral("SunRiseLine"), kSunRiseColor, false, 0, 0, kPlotTop,
                     kPlotBottom};
  lines_[SunSet] = {QStringLiteral("SunSetLine"), kSunSetColor, false, 0, 0, kPlotTop,
                    kPlotBottom};
}

void ActivityChart::setBars(const astro::SolunarPeriods& periods) {
  const auto put = [this](Index i, const astro::ChartBar& bar) {
    // Only visibility and the x ends change. The y values stay as the constructor set them.
    lines_[i].visible = bar.visible;
    lines_[i].x1 = bar.x1;
    lines_[i].x2 = bar.x2;
  };
  put(Major1, periods.MajorBar1);
  put(Major2, periods.MajorBar2);
  put(Minor1, periods.MinorBar1);
  put(Minor2, periods.MinorBar2);
  update();
}

void ActivityChart::setSunMarks(const astro::ChartMark& rise, const astro::ChartMark& set) {
  const auto put = [this](Index i, const astro::ChartMark& mark) {
    lines_[i].visible = mark.visible;
    // Both ends share x, so a sun mark is vertical.
    lines_[i].x1 = mark.x;
    lines_[i].x2 = mark.x;
  };
  put(SunRise, rise);
  put(SunSet, set);
  update();
}

// A linear search by line name. An unknown name gives nullptr.
const ChartLine* ActivityChart::line(const QString& name) const {
  for (const ChartLine& l : lines_) {
    if (l.name == name) {
      return &l;
    }
  }
  return nullptr;
}

void ActivityChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double left = kAxisLeft;
  const double right = ChartXOfMinutes(24 * 60);
  const QRectF plot(px(left, kPlotTop), px(right, kPlotBottom));

  // Day light and night: the hours between the sun marks are lighter.
  p.fillRect(plot, QColor(0xEE, 0xEE, 0xFF));
  const ChartLine& rise = lines_[SunRise];
  const ChartLine& set = lines_[SunSet];
  // Night is shaded from the left edge to sunrise and from sunset to the right edge, and only when
  // both marks show and sunrise comes first. Otherwise the whole plot keeps the day colour.
  if (rise.visible && set.visible && rise.x1 < set.x1) {
    const QColor night(0xB4, 0xB4, 0xE6);
    p.fillRect(QRectF(plot.topLeft(), QPointF(rise.x1 * kTwip, plot.bottom())), night);
    p.fillRect(QRectF(QPointF(set.x1 * kTwip, plot.top()), plot.bottomRight()), night);
  }

  // Hour ticks on the axis, longer every six hours; a faint grid line
  // every three hours.
  for (int h = 0; h <= 24; ++h) {
    const double x = ChartXOfMinutes(h * 60.0) * kTwip;
    // Grid lines fall at hours 3, 6, 9, 15, 18 and 21. Noon has its own dotted line, and hours 0
    // and 24 are the plot's edges.
    if (h % 3 == 0 && h != 12 && h != 0 && h != 24) {
      p.setPen(QPen(QColor(0x90, 0x90, 0xC8, 110), 0.6));
      p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    p.setPen(QPen(kInk, 0.8));
    // Ticks rise from the axis: 4 pixels at hours 0, 6, 12, 18 and 24, and 2 pixels elsewhere.
    const double tick = h % 6 == 0 ? 4.0 : 2.0;
    p.drawLine(QPointF(x, plot.bottom() - tick), QPointF(x, plot.bottom()));
  }
  // Noon.
  QPen noon(QColor(0x40, 0x40, 0x70), 0.8, Qt::DotLine);
  p.setPen(noon);
  const double noonX = ChartXOfMinutes(12 * 60.0) * kTwip;
  p.drawLine(QPointF(noonX, plot.top()), QPointF(noonX, plot.bottom()));
  // The axis.
  p.setPen(QPen(kInk, 1.0));
  p.drawLine(plot.bottomLeft(), plot.bottomRight());

  // Sun marks: the pale sunrise line gets a dark edge to stand out.
  for (Index i : {SunRise, SunSet}) {
    const ChartLine& l = lines_[i];
    if (!l.visible) {
      continue;
    }
    const QPointF a = px(l.x1, l.y1);
    const QPointF b = px(l.x2, l.y2);
    if (i == SunRise) {
      // A 3-pixel dark line lies under the 1.6-pixel colour line, leaving a 0.7-pixel edge on each
      // side.
      p.setPen(QPen(QColor(0x70, 0x60, 0x10), 3.0, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(a, b);
    }
    p.setPen(QPen(l.color, i == SunRise ? 1.6 : 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
  }

  // The period bars, exactly from x1 to x2.
  for (Index i : {Major1, Major2, Minor1, Minor2}) {
    const ChartLine& l = lines_[i];
    if (!l.visible) {
      continue;
    }
    // Flat caps add no half pen width beyond x1 and x2.
    p.setPen(QPen(l.color, kBarWidthPx, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(px(l.x1, l.y1), px(l.x2, l.y2));
  }
}

// ---------------------------------------------------------------------------

AxisCaption::AxisCaption(const QString& text, int firstHour, QWidget* frame)
    : QLabel(text, frame), firstHour_(firstHour) {
  setMouseTracking(true);
}

void AxisCaption::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(font());
  // The i-th space-separated item is centred in a 12-pixel cell on hour firstHour_ + i. The
  // caption's own x is subtracted because the chart's x values are frame positions, while the
  // caption paints in its own coordinates.
  const QStringList digits = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    const double hour = firstHour_ + static_cast<double>(i);
    const double x = ChartXOfMinutes(hour * 60.0) * kTwip - this->x();
    const QRectF cell(x - 6.0, 0.0, 12.0, height());
    p.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, digits[i]);
  }
}

// ---------------------------------------------------------------------------

RangeGauge::RangeGauge(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void RangeGauge::setValue(int value) {
  // Repaints only when the value changes.
  if (value != value_) {
    value_ = value;
    update();
  }
}

double RangeGauge::needleAngle(double value) {
  // kSpringTideValue points straight up, and one kRangeGaugeMax is a full turn clockwise, so
  // spring plus a quarter of the scale gives 90°. Adding 360 before fmod keeps the result from 0
  // up to 360 for values down to one scale below spring.
  return std::fmod((value - astro::kSpringTideValue) * 360.0 / astro::kRangeGaugeMax + 360.0,
                   360.0);
}

void RangeGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF box = QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0);
  const QPointF c = box.center();
  const double r = std::min(box.width(), box.height()) / 2.0;

  // The face.
  p.setPen(QPen(QColor(0x40, 0x40, 0x70), 1.0));
  p.setBrush(QColor(0xF4, 0xF4, 0xFF));
  p.drawEllipse(c, r, r);

  const auto at = [&c](double angleDeg, double radius) {
    const double a = angleDeg * std::numbers::pi / 180.0;
    // Angles run clockwise from the top. The cosine is subtracted because screen y grows downward.
    return QPointF(c.x() + radius * std::sin(a), c.y() - radius * std::cos(a));
  };
  // The range ring: widest at spring tides, narrowest at neap tides.
  const double outer = r - 2.0;
  QPainterPath ring;
  constexpr int kSteps = 112;
  for (int i = 0; i <= kSteps; ++i) {
    const double v = astro::kRangeGaugeMax * static_cast<double>(i) / kSteps;
    const double phase =
        2.0 * std::numbers::pi * (v - astro::kSpringTideValue) / astro::kRangeGaugeMax;
    // range is 1 at spring and 0 half a scale away, so the ring's inner edge sits 8.5 pixels
    // inside the outer circle at spring and 1.5 pixels inside at neap.
    const double range = 0.5 * (1.0 + std::cos(phase));
    const QPointF q = at(needleAngle(v), outer - 1.5 - 7.0 * range);
    if (i == 0) {
      ring.moveTo(q);
    } else {
      ring.lineTo(q);
    }
  }
  ring.addEllipse(c, outer, outer);
  // With the even-odd rule, only the band between the wavy inner edge and the outer circle is
  // filled.
  ring.setFillRule(Qt::OddEvenFill);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x50, 0x70, 0xC8));
  p.drawPath(ring);

  // Ticks on every step, longer at the quarters of the scale.
  for (int v = 0; v < astro::kRangeGaugeMax; ++v) {
    // Every seventh step is a major tick, 11 pixels long instead of 4, drawn inward from the
    // ring's edge.
    const bool major = v % 7 == 0;
    p.setPen(QPen(QColor(0x20, 0x20, 0x50), major ? 1.4 : 0.7));
    p.drawLine(at(needleAngle(v), outer), at(needleAngle(v), outer + (major ? -11.0 : -4.0)));
  }

  // Spring and neap captions, with their scale values.
  QFont f = font();
  f.setPixelSize(9);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0x10, 0x30, 0x80));
  const QRectF top(c.x() - 30.0, c.y() - r + 12.0, 60.0, 11.0);
  p.drawText(top, Qt::AlignCenter, QStringLiteral("Spring 7"));
  p.setPen(QColor(0x50, 0x50, 0x70));
  const QRectF bottom(c.x() - 30.0, c.y() + r - 23.0, 60.0, 11.0);
  p.drawText(bottom, Qt::AlignCenter, QStringLiteral("Neap 21"));

  // The needle.
  const double angle = needleAngle(value_);
  QPen needle(QColor(0xC0, 0x10, 0x10), 2.0, Qt::SolidLine, Qt::RoundCap);
  p.setPen(needle);
  // The needle runs from 5 pixels behind the centre to 3 pixels short of the ring. The hub drawn
  // after it covers the join.
  p.drawLine(at(angle + 180.0, 5.0), at(angle, outer - 3.0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0x30, 0x40));
  p.drawEllipse(c, 3.0, 3.0);
}

}  // namespace quillmoor::ui
