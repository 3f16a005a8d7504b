/*
 * Tests the helpers between text and numbers. leadingNumber skips leading blanks, reads an
 * optional sign, digits and a decimal point, and stops at the first other character. roundHalfEven
 * and leadingInteger turn a value into a whole number with exact halves going to the even
 * neighbour. formatReal writes a double as plain decimal text with up to fifteen significant
 * digits and no exponent.
 */
#include "settings/value_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmoor::settings {
namespace {

struct NumberCase {
  std::string text;
  double expected;
};

TEST(LeadingNumber, ReadsTheLeadingNumberAndStopsAtTheFirstOtherCharacter) {
  // A string with no number at its start, such as a lone sign or a doubled sign, reads as 0; a
  // second point ends the number.
  const NumberCase cases[] = {
      {"10", 10.0},          {" 6250335", 6250335.0}, {"  -33.8667", -33.8667},
      {"151.2167", 151.2167}, {"+5", 5.0},            {"12abc", 12.0},
      {"1.2.3", 1.2},         {"abc", 0.0},           {"", 0.0},
      {"-", 0.0},             {".5", 0.5},            {"-.25x", -0.25},
      {"\t7", 7.0},           {"9 30", 9.0},          {"--3", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
  // Values off the half round to the nearest whole number; only exact halves go to the even
  // neighbour, in both signs.
  const std::pair<double, double> cases[] = {{2.5, 2.0},   {3.5, 4.0},  {0.5, 0.0},  {1.5, 2.0},
                                             {-2.5, -2.0}, {-3.5, -4.0}, {7.5, 8.0}, {2.4999, 2.0},
                                             {2.5001, 3.0}, {-0.4, 0.0},  {10.0, 10.0}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(roundHalfEven(x), expected) << x;
}

TEST(LeadingInteger, ZoneHoursAndMinutesAreParsedThenRounded) {
  EXPECT_EQ(leadingInteger("10"), 10);
  // 9.5 rounds up to 10 but 8.5 rounds down to 8: both are halves and go to the even neighbour.
  EXPECT_EQ(leadingInteger(" 9.5"), 10);
  EXPECT_EQ(leadingInteger("8.5"), 8);
  EXPECT_EQ(leadingInteger("ten"), 0);
  EXPECT_EQ(leadingInteger("-5"), -5);
}

TEST(FormatReal, WritesTheShortestTextWithUpToFifteenDigits) {
  EXPECT_EQ(formatReal(-33.8667), "-33.8667");
  EXPECT_EQ(formatReal(151.2167), "151.2167");
  EXPECT_EQ(formatReal(0.0), "0");
  EXPECT_EQ(formatReal(51.5), "51.5");
  // A third keeps only fifteen significant digits, with no trailing rounding digit.
  EXPECT_EQ(formatReal(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(formatReal(-0.12), "-0.12");
  EXPECT_EQ(formatReal(0.00001), "0.00001");
  // The written text reads back as the same double.
  EXPECT_DOUBLE_EQ(leadingNumber(formatReal(-70.123456789)), -70.123456789);
}

TEST(FormatReal, NumbersThatRoundToFewDigitsStayPlainAndShort) {
  // Fifteen significant digits round these up to a short number: the
  // short number is written, not the binary value's longer expansion.
  EXPECT_EQ(formatReal(89.99999999999999), "90");
  EXPECT_EQ(formatReal(-149.99999999999997), "-150");
  EXPECT_EQ(formatReal(99.99999999999999), "100");
}

TEST(FormatReal, VerySmallAndVeryLargeNumbersKeepFifteenSignificantDigits) {
  // Small numbers also stay plain, with the fifteen digits written after the leading zeros.
  EXPECT_EQ(formatReal(0.0000123456789012345), "0.0000123456789012345");
  EXPECT_EQ(formatReal(-1.0 / 3.0 * 1e-5), "-0.00000333333333333333");
  // Large numbers are written in full; digits past the fifteenth become zeros.
  EXPECT_EQ(formatReal(1.2345678901234567e20), "123456789012346000000");
  EXPECT_EQ(formatReal(2.5e-7), "0.00000025");
}

}  // namespace
}  // namespace quillmoor::settings
