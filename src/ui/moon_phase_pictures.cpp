#include "ui/moon_phase_pictures.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "ui/moon_picture.h"

namespace quillmoor::ui {

namespace {

// Indices at which the picture shows an exact principal phase, and the
// fraction of the synodic month each stands for. 29 pictures do not divide
// into four equal quarters, so the waning half takes one picture more.
constexpr std::array<int, 5> kKnotIndex{0, 7, 14, 22, 29};
constexpr std::array<double, 5> kKnotFraction{0.0, 0.25, 0.5, 0.75, 1.0};

}  // namespace

double moonPhasePictureAge(int index) {
  const int i = std::clamp(index, 0, kMoonPhasePictures - 1);
  for (std::size_t k = 0; k + 1 < kKnotIndex.size(); ++k) {
    if (i <= kKnotIndex[k + 1]) {
      const double span = kKnotIndex[k + 1] - kKnotIndex[k];
      const double t = (i - kKnotIndex[k]) / span;
      return (kKnotFraction[k] + t * (kKnotFraction[k + 1] - kKnotFraction[k])) *
             kSynodicMonthDays;
    }
  }
  return 0.0;
}

QPixmap moonPhasePicture(int index, int side, qreal devicePixelRatio) {
  // Always the northern view: the southern sky uses the mirrored index.
  return moonPixmap(side, moonPhasePictureAge(index), false, devicePixelRatio);
}

MoonPhasePanel::MoonPhasePanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MoonPhasePanel::setPhaseIndex(int index) {
  const int clamped = std::clamp(index, 0, kMoonPhasePictures - 1);
  if (clamped != index_) {
    index_ = clamped;
    update();
  }
}

void MoonPhasePanel::setMoonSide(int side) {
  moonSide_ = side;
  update();
}

void MoonPhasePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const int side = std::min({moonSide_, width(), height()});
  const QRectF area((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  paintMoon(painter, area, moonPhasePictureAge(index_), false);
}

}  // namespace quillmoor::ui
