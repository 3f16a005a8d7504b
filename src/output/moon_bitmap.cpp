#include "output/moon_bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quillmoor::output {
namespace {

// Indices at which a picture shows an exact principal phase, and the
// fraction of the synodic month each stands for. 29 pictures do not divide
// into four equal quarters, so the waning half takes one picture more.
constexpr std::array<int, 5> kKnotIndex{0, 7, 14, 22, 29};
constexpr std::array<double, 5> kKnotFraction{0.0, 0.25, 0.5, 0.75, 1.0};

// Sub-samples per pixel side: each pixel is the mean of 6 x 6 points, which
// smooths the edges as an anti-aliased painter would.
constexpr int kSubSamples = 6;

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffU));
}

}  // namespace

double MoonPhaseAngle(double ageDays) {
  double age = std::fmod(ageDays, kSynodicMonthDays);
  if (age < 0.0) age += kSynodicMonthDays;
  return 2.0 * std::numbers::pi * age / kSynodicMonthDays;
}

double MoonPictureAge(int index) {
  const int i = std::clamp(index, 0, kMoonPictures - 1);
  for (std::size_t k = 0; k + 1 < kKnotIndex.size(); ++k) {
    if (i <= kKnotIndex[k + 1]) {
      const double span = kKnotIndex[k + 1] - kKnotIndex[k];
      const double t = (i - kKnotIndex[k]) / span;
      return (kKnotFraction[k] + t * (kKnotFraction[k + 1] - kKnotFraction[k])) * kSynodicMonthDays;
    }
  }
  return 0.0;
}

namespace {

// Whether a point (x, y) of the unit disc, y downwards and seen from the
// north, is lit at one age: the lit part lies between the lit limb and the
// terminator, an ellipse half whose x-radius is cos(phase angle). The
// terminator is worked out once for the many points of a picture.
class LitPart {
 public:
  explicit LitPart(double ageDays) {
    const double phase = MoonPhaseAngle(ageDays);
    waxing_ = phase <= std::numbers::pi;
    cosPhase_ = std::cos(phase);
  }
  bool at(double x, double y) const {
    if (x * x + y * y > 1.0) return false;
    const double half = std::sqrt(std::max(0.0, 1.0 - y * y));
    // Waxing, the right limb is lit up to the terminator; waning, the left.
    return waxing_ ? x >= cosPhase_ * half : x <= -cosPhase_ * half;
  }

 private:
  bool waxing_ = true;
  double cosPhase_ = 1.0;
};

}  // namespace

RgbPicture ReportMoonPicture(int index) {
  const LitPart lit(MoonPictureAge(index));
  RgbPicture picture;
  picture.side = kReportPictureSide;
  picture.pixels.assign(static_cast<std::size_t>(kReportPictureSide * kReportPictureSide), 0);
  const double centre = kReportPictureSide / 2.0;
  // The disc stays inside its square with room for the rim's smoothing.
  const double radius = kReportMoonSide / 2.0 - 0.75;
  for (int py = 0; py < kReportPictureSide; ++py) {
    for (int px = 0; px < kReportPictureSide; ++px) {
      std::array<unsigned, 3> sum{};
      for (int sy = 0; sy < kSubSamples; ++sy) {
        for (int sx = 0; sx < kSubSamples; ++sx) {
          const double x = px + (sx + 0.5) / kSubSamples - centre;
          const double y = py + (sy + 0.5) / kSubSamples - centre;
          const double distance = std::sqrt(x * x + y * y);
          std::uint32_t colour = 0;  // the black ground
          if (std::abs(distance - radius) <= 0.5) {
            colour = kMoonRim;  // a one-pixel line over the disc's edge
          } else if (distance < radius) {
            colour = lit.at(x / radius, y / radius) ? kMoonLitSide : kMoonDarkSide;
          }
          for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += (colour >> (16 - 8 * c)) & 0xffU;
        }
      }
      constexpr unsigned kCount = kSubSamples * kSubSamples;
      std::uint32_t pixel = 0;
      for (const unsigned channel : sum) pixel = (pixel << 8) | ((channel + kCount / 2) / kCount);
      picture.pixels[static_cast<std::size_t>(py * kReportPictureSide + px)] = pixel;
    }
  }
  return picture;
}

std::string BitmapFile(const RgbPicture& picture) {
  const std::uint32_t side = static_cast<std::uint32_t>(picture.side);
  const std::uint32_t rowBytes = (side * 3 + 3) / 4 * 4;  // rows padded to 4 bytes
  const std::uint32_t imageBytes = rowBytes * side;
  constexpr std::uint32_t kHeaderBytes = 14 + 40;
  std::string out;
  out.reserve(kHeaderBytes + imageBytes);
  // File header.
  out += "BM";
  PutLittleEndian(out, kHeaderBytes + imageBytes, 4);
  PutLittleEndian(out, 0, 4);  // reserved
  PutLittleEndian(out, kHeaderBytes, 4);
  // Information header: width, height (positive: rows from the bottom up),
  // one plane, 24 bits, no compression, 72 dots per inch.
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, side, 4);
  PutLittleEndian(out, side, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, imageBytes, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  for (int y = picture.side - 1; y >= 0; --y) {
    for (int x = 0; x < picture.side; ++x) {
      const std::uint32_t p = picture.at(x, y);
      out.push_back(static_cast<char>(p & 0xffU));          // blue
      out.push_back(static_cast<char>((p >> 8) & 0xffU));   // green
      out.push_back(static_cast<char>((p >> 16) & 0xffU));  // red
    }
    out.append(rowBytes - side * 3, '\0');
  }
  return out;
}

}  // namespace quillmoor::output
