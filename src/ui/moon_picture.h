// Moon pictures drawn at run time: the lit part of the disc follows the
// moon's age, and the southern sky sees the disc mirrored left to right.
#pragma once

#include <QPixmap>
#include <QRectF>

#include "output/moon_bitmap.h"

class QPainter;

namespace quillmoor::ui {

inline constexpr double kSynodicMonthDays = output::kSynodicMonthDays;

// Draws the moon of the given age (days since New Moon, taken modulo the
// synodic month) into the square centred in `area`.
void paintMoon(QPainter& painter, const QRectF& area, double ageDays, bool southern);

// A ready picture of the given side length in logical pixels.
QPixmap moonPixmap(int side, double ageDays, bool southern, qreal devicePixelRatio = 1.0);

// The four pictures of the main window's legend, as seen from the north:
// quarter A is lit on the right (First Quarter in the north), quarter B
// on the left.
inline constexpr double kAgeFullMoon = kSynodicMonthDays / 2.0;
inline constexpr double kAgeNewMoon = 0.0;
inline constexpr double kAgeQuarterA = kSynodicMonthDays / 4.0;
inline constexpr double kAgeQuarterB = kSynodicMonthDays * 3.0 / 4.0;

}  // namespace quillmoor::ui
