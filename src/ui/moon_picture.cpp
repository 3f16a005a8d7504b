/*
 * Paints a moon disc in unit coordinates. The painter is moved to the area's centre and scaled by
 * the radius, a dark disc is filled, the lit polygon from litRegion is laid over it, and a
 * one-pixel rim goes on top. The phase angle comes from output::MoonPhaseAngle, and the southern
 * view is the same drawing with the x scale negated. moonPixmap wraps this in a transparent pixmap
 * sized for the device pixel ratio.
 */
#include "ui/moon_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace quillmoor::ui {

namespace {

const QColor kDarkSide(QRgb(output::kMoonDarkSide));
const QColor kLitSide(QRgb(output::kMoonLitSide));
const QColor kRim(QRgb(output::kMoonRim));
// Points per half-outline: each half has kSamples + 1 points, hence the reserve of 2 * kSamples +
// 2 below.
constexpr int kSamples = 48;

// The lit region of a unit disc seen from the north, as a polygon: bounded
// by the lit limb and the terminator, an ellipse half whose x-radius is
// cos(phase angle).
QPolygonF litRegion(double phase) {
  const bool waxing = phase <= std::numbers::pi;
  // Up to pi the right limb is lit, after it the left. At phase 0, k is 1, so the terminator lies
  // on the lit limb and the polygon has no area. At pi/2, k is 0 and the right half is lit. At pi,
  // k is -1 and the whole disc is lit.
  const double k = waxing ? std::cos(phase) : -std::cos(phase);
  const double limbSide = waxing ? 1.0 : -1.0;
  QPolygonF polygon;
  polygon.reserve(2 * kSamples + 2);
  // Down the lit limb, then back up the terminator.
  for (int i = 0; i <= kSamples; ++i) {
    const double y = -1.0 + 2.0 * i / kSamples;
    // std::max keeps the argument of sqrt at zero or above at the top and bottom of the disc.
    polygon << QPointF(limbSide * std::sqrt(std::max(0.0, 1.0 - y * y)), y);
  }
  for (int i = kSamples; i >= 0; --i) {
    const double y = -1.0 + 2.0 * i / kSamples;
    const double half = std::sqrt(std::max(0.0, 1.0 - y * y));
    polygon << QPointF(k * half, y);
  }
  return polygon;
}

}  // namespace

void paintMoon(QPainter& painter, const QRectF& area, double ageDays, bool southern) {
  const double side = std::min(area.width(), area.height());
  // The 0.75 inset keeps the antialiased rim inside the area; a side of 1.5 or less leaves no
  // radius and nothing is drawn.
  const double radius = side / 2.0 - 0.75;
  if (radius <= 0.0) {
    return;
  }
  const double phase = output::MoonPhaseAngle(ageDays);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(area.center());
  // Negating the x scale mirrors the disc left to right. The rim pen below is cosmetic, so this
  // scale does not widen it to radius pixels.
  painter.scale(southern ? -radius : radius, radius);

  painter.setPen(Qt::NoPen);
  painter.setBrush(kDarkSide);
  painter.drawEllipse(QPointF(0.0, 0.0), 1.0, 1.0);
  painter.setBrush(kLitSide);
  painter.drawPolygon(litRegion(phase));

  QPen rim(kRim);
  rim.setCosmetic(true);
  rim.setWidthF(1.0);
  painter.setPen(rim);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(0.0, 0.0), 1.0, 1.0);
  painter.restore();
}

QPixmap moonPixmap(int side, double ageDays, bool southern, qreal devicePixelRatio) {
  // For side 50 at ratio 1.5 the pixmap is 75 physical pixels; setting the ratio lets painting
  // still use 50 logical pixels.
  const int physical = static_cast<int>(std::lround(side * devicePixelRatio));
  QPixmap pixmap(physical, physical);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  paintMoon(painter, QRectF(0.0, 0.0, side, side), ageDays, southern);
  return pixmap;
}

}  // namespace quillmoor::ui
