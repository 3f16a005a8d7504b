// The four rating patterns as the Phase Settings editor sees them: a grid
// of seven days by four ratings, one grid per principal phase.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "settings/catalogue.h"

namespace quillmoor::settings {

inline constexpr int kPatternDays = 7;
inline constexpr int kRatingColumns = 4;

// The editor's tabs in order, each with its caption (access key marked
// with "&") and its store key; the key's default is the phase's default
// pattern.
struct PhaseTab {
  std::string_view caption;
  Key key;
};
inline constexpr std::array<PhaseTab, 4> kPhaseTabs{{
    {"Full &Moon", keys::kPatternFull},
    {"Last &Quarter", keys::kPatternLast},
    {"&New Moon", keys::kPatternNew},
    {"&First Quarter", keys::kPatternFirst},
}};

// The checked column of each day row: 1 Best to 4 Poor, 0 for a row with
// no box checked.
using PatternRows = std::array<int, kPatternDays>;

// The rows a stored pattern shows. Nothing for an empty text (the grid is
// then left as it was). A row whose character is missing or is not a
// rating digit "1" to "4" is shown empty; the other rows keep their digit.
std::optional<PatternRows> RowsOfStoredPattern(std::string_view pattern);

// Validate: the pattern of the rows, one digit per day, or the first day
// row (1 to 7) that has no box checked.
struct BuiltPattern {
  std::string pattern;  // empty when a row is empty
  int emptyRow = 0;     // 0 when every row has a rating
  bool valid() const { return emptyRow == 0; }
};
BuiltPattern BuildPattern(const PatternRows& rows);

// The message for a day row with no rating.
std::string EmptyRowMessage(int row);

}  // namespace quillmoor::settings
