/*
 * Turns a picture index into a moon age with output::MoonPictureAge and draws it with the shared
 * moon painter. It can produce a standalone pixmap, or draw inside MoonPhasePanel, which repaints
 * when its index or disc size is set. Both paths pass false for the southern flag.
 */
#include "ui/moon_phase_pictures.h"

#include <QPainter>
#include <algorithm>

#include "output/moon_bitmap.h"
#include "ui/moon_picture.h"

namespace quillmoor::ui {

QPixmap moonPhasePicture(int index, int side, qreal devicePixelRatio) {
  // Always the northern view: the southern sky uses the mirrored index.
  return moonPixmap(side, output::MoonPictureAge(index), false, devicePixelRatio);
}

MoonPhasePanel::MoonPhasePanel(QWidget* parent) : QWidget(parent) {
  // The paint event fills every pixel black, so Qt can skip clearing the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MoonPhasePanel::setPhaseIndex(int index) {
  // An out-of-range index is pinned to the nearest end, e.g. -3 shows picture 0; no repaint
  // happens when the pinned value is already shown.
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
  // In a panel smaller than moonSide_, the disc shrinks to the panel's shorter side, then the
  // offsets below centre it.
  const int side = std::min({moonSide_, width(), height()});
  const QRectF area((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  paintMoon(painter, area, output::MoonPictureAge(index_), false);
}

}  // namespace quillmoor::ui
