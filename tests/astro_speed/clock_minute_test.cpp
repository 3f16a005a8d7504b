// The transit search takes its samples at the minute the clock text shows;
// ClockMinute finds that minute without the text, and must agree with the
// text wherever it answers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "astro/moon_transit.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {
namespace {

int MinuteOfText(const std::string& text) {
  return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

TEST(ClockMinute, AgreesWithTheClockTextEverywhereItAnswers) {
  // Whole, half and odd fractions of minutes over the day and past its
  // ends, where the text wraps and ClockMinute must step aside.
  int answered = 0;
  for (double m = -90.0; m <= 1530.0; m += 0.25) {
    for (const double minute : {m, m + 1e-9, m - 1e-9, std::nextafter(m + 0.5, 0.0)}) {
      const std::optional<int> clock = ClockMinute(minute);
      if (!clock) continue;
      ++answered;
      ASSERT_EQ(*clock, MinuteOfText(HoursToText(minute / 60.0))) << "minute " << minute;
    }
  }
  EXPECT_GT(answered, 4 * 4 * 1440 - 16);  // the whole day is answered
}

// Beyond 24:00 and below 00:00 the text wraps the hour: no answer there.
TEST(ClockMinute, AnswersFrom0000To2400Only) {
  const struct {
    double minute;
    std::optional<int> expected;
  } cases[] = {
      {0.0, 0},          {0.2, 0},       {-0.2, 0},          {-0.6, std::nullopt},
      {1439.4, 1439},    {1440.0, 1440}, {1440.2, 1440},     {1440.6, std::nullopt},
      {1500.0, std::nullopt}, {NAN, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ClockMinute(c.minute), c.expected) << "minute " << c.minute;
}

}  // namespace
}  // namespace quillmoor::astro
