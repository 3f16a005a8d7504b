// The 29 moon pictures of the Solunar Information window, drawn at run
// time. Index 0 is the new moon, 7 the first quarter, 14 the full moon and
// 22 the last quarter, all as seen from the north; the southern sky is
// served by choosing the mirrored index (the first quarter there is 22).
#pragma once

#include <QPixmap>
#include <QWidget>

#include "output/moon_bitmap.h"

namespace quillmoor::ui {

inline constexpr int kMoonPhasePictures = output::kMoonPictures;

// Picture `index` (clamped to 0..28) as a ready pixmap of `side` logical
// pixels on a transparent ground.
QPixmap moonPhasePicture(int index, int side, qreal devicePixelRatio = 1.0);

// A moon picture on its black panel (`CurrentPhase`): shows one of the 29
// pictures, centred.
class MoonPhasePanel : public QWidget {
  Q_OBJECT
 public:
  explicit MoonPhasePanel(QWidget* parent = nullptr);
  void setPhaseIndex(int index);
  int phaseIndex() const { return index_; }
  // Side of the moon disc inside the panel, in logical pixels.
  void setMoonSide(int side);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_ = 0;
  int moonSide_ = 50;
};

}  // namespace quillmoor::ui
