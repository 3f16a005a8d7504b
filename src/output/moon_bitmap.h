// The moon picture beside a report page: the moon of one of the Solunar
// Information window's 29 pictures on a black square, drawn in plain C++
// and written as a Windows bitmap (the file name the page refers to ends in
// ".bmp"). Both report buttons and quillmoor-cli write it through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor::output {

inline constexpr double kSynodicMonthDays = 29.530588853;
inline constexpr int kMoonPictures = 29;

// The moon pictures' colours, 0xRRGGBB: the dark side, the lit side and
// the rim.
inline constexpr std::uint32_t kMoonDarkSide = 0x2e333d;
inline constexpr std::uint32_t kMoonLitSide = 0xf3efd8;
inline constexpr std::uint32_t kMoonRim = 0x595f6b;

// The phase angle in radians [0, 2 pi) of a moon of the given age in days,
// taken modulo the synodic month: 0 new, pi full.
double MoonPhaseAngle(double ageDays);

// The moon's age in days that picture `index` (clamped to 0..28) shows.
// Index 0 is the new moon, 7 the first quarter, 14 the full moon and 22 the
// last quarter, as seen from the north. The quarters and the full moon fall
// exactly on their indices; the steps between are even within each
// quarter of the month.
double MoonPictureAge(int index);

// Pixels of a square picture, row by row from the top, 0xRRGGBB.
struct RgbPicture {
  int side = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * side + x)]; }
};

inline constexpr int kReportPictureSide = 160;
inline constexpr int kReportMoonSide = 144;

// Picture `index` as the report shows it: 160 pixels square, the moon 144
// pixels across in the middle, its edges smoothed.
RgbPicture ReportMoonPicture(int index);

// A picture as the bytes of a 24-bit bitmap file.
std::string BitmapFile(const RgbPicture& picture);

}  // namespace quillmoor::output
