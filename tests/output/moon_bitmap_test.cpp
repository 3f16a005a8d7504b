// The report's moon picture: which side is lit for each picture, the
// smoothed edges, and the bitmap file around the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "output/moon_bitmap.h"

namespace quillmoor::output {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDark = 0x2e333d;
constexpr std::uint32_t kLit = 0xf3efd8;

std::uint32_t Read(const std::string& bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(MoonPictureAge, PrincipalPhasesFallOnTheirIndices) {
  EXPECT_DOUBLE_EQ(MoonPictureAge(0), 0.0);
  EXPECT_DOUBLE_EQ(MoonPictureAge(7), kSynodicMonthDays / 4.0);
  EXPECT_DOUBLE_EQ(MoonPictureAge(14), kSynodicMonthDays / 2.0);
  EXPECT_DOUBLE_EQ(MoonPictureAge(22), kSynodicMonthDays * 3.0 / 4.0);
  EXPECT_DOUBLE_EQ(MoonPictureAge(-5), MoonPictureAge(0));
  EXPECT_DOUBLE_EQ(MoonPictureAge(40), MoonPictureAge(28));
  for (int i = 1; i < kMoonPictures; ++i) EXPECT_GT(MoonPictureAge(i), MoonPictureAge(i - 1)) << i;
}

// Points of the picture (pixels from the top left) and the colour each
// must have: seen from the north the waxing moon is lit on the right.
TEST(ReportMoonPicture, LitSideFollowsThePicture) {
  const struct {
    int index;
    int x, y;
    std::uint32_t colour;
  } cases[] = {
      {0, 80, 80, kDark},   {0, 40, 80, kDark},  {0, 120, 80, kDark},    // new
      {7, 120, 80, kLit},   {7, 40, 80, kDark},                          // first quarter
      {14, 40, 80, kLit},   {14, 120, 80, kLit}, {14, 80, 30, kLit},     // full
      {22, 40, 80, kLit},   {22, 120, 80, kDark},                        // last quarter
      {3, 140, 80, kLit},   {3, 100, 80, kDark},                         // waxing crescent
      {25, 20, 80, kLit},   {25, 60, 80, kDark},                         // waning crescent
      {14, 2, 2, kBlack},   {14, 157, 157, kBlack}, {14, 3, 80, kBlack}, // the ground
  };
  int drawn = -1;
  RgbPicture picture;
  for (const auto& c : cases) {
    if (c.index != drawn) picture = ReportMoonPicture(drawn = c.index);
    ASSERT_EQ(picture.side, kReportPictureSide);
    EXPECT_EQ(picture.at(c.x, c.y), c.colour) << "picture " << c.index << " at " << c.x << ',' << c.y;
  }
}

TEST(ReportMoonPicture, EdgesAreSmoothedNotJagged) {
  // Along the middle row of the full moon, the disc's edge passes through
  // colours between the ground and the rim: more than two distinct values
  // in the few pixels around it.
  const RgbPicture picture = ReportMoonPicture(14);
  int blends = 0;
  for (int x = 5; x < 12; ++x) {
    const std::uint32_t p = picture.at(x, 80);
    if (p != kBlack && p != kLit && p != 0x595f6b) ++blends;
  }
  EXPECT_GE(blends, 1);
}

TEST(BitmapFile, HeaderAndBottomUpRows) {
  RgbPicture picture;
  picture.side = 3;  // rows of 9 bytes padded to 12
  picture.pixels = {0x010203, 0x040506, 0x070809, 0x0a0b0c, 0x0d0e0f,
                    0x101112, 0x131415, 0x161718, 0x191a1b};
  const std::string bytes = BitmapFile(picture);
  ASSERT_EQ(bytes.size(), 54U + 3 * 12);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Read(bytes, 2, 4), bytes.size());
  EXPECT_EQ(Read(bytes, 10, 4), 54U);  // pixels start after both headers
  EXPECT_EQ(Read(bytes, 14, 4), 40U);
  EXPECT_EQ(Read(bytes, 18, 4), 3U);
  EXPECT_EQ(Read(bytes, 22, 4), 3U);
  EXPECT_EQ(Read(bytes, 28, 2), 24U);
  EXPECT_EQ(Read(bytes, 30, 4), 0U);
  // The first stored row is the picture's bottom row, blue first.
  EXPECT_EQ(Read(bytes, 54, 3), 0x131415U);
  EXPECT_EQ(Read(bytes, 54 + 9, 3), 0U);  // padding
  EXPECT_EQ(Read(bytes, 54 + 24, 3), 0x010203U);
  EXPECT_EQ(Read(bytes, 54 + 24 + 6, 3), 0x070809U);
}

}  // namespace
}  // namespace quillmoor::output
