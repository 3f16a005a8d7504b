// How setting texts become numbers, and the rounding used for minutes and
// chart units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmoor::settings {

// Leading-number parse: leading blanks are skipped, then an optional sign,
// digits and at most one "."; reading stops at the first other character.
// Text without a leading number gives 0.
double leadingNumber(std::string_view text);

// Rounds to the nearest whole number, an exact half going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double x);
std::int64_t roundHalfEvenToInt(double x);

// Leading-number parse then half-to-even rounding, as the zone hours and
// minutes are read.
std::int64_t leadingInteger(std::string_view text);

// Shortest decimal text with up to 15 significant digits, "." as the point.
std::string formatReal(double x);

}  // namespace quillmoor::settings
