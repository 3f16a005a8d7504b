/*
 * Converts between a stored pattern of rating digits and the seven day rows of the editor grid.
 */
#include "settings/phase_patterns.h"

namespace quillmoor::settings {

std::optional<PatternRows> RowsOfStoredPattern(std::string_view pattern) {
  if (pattern.empty()) {
    return std::nullopt;
  }
  PatternRows rows{};
  // Characters past the seventh are ignored and missing ones leave rows at 0: "12x4" gives 1, 2,
  // 0, 4, 0, 0, 0.
  for (std::size_t n = 0; n < rows.size() && n < pattern.size(); ++n) {
    const char c = pattern[n];
    if (c >= '1' && c <= '0' + kRatingColumns) {
      rows[n] = c - '0';
    }
  }
  return rows;
}

BuiltPattern BuildPattern(const PatternRows& rows) {
  BuiltPattern built;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const int column = rows[n];
    // Rows 1, 2, 0, ... stop at n = 2 with emptyRow 3 and no pattern.
    if (column < 1 || column > kRatingColumns) {
      built.pattern.clear();
      built.emptyRow = static_cast<int>(n) + 1;
      return built;
    }
    built.pattern.push_back(static_cast<char>('0' + column));
  }
  return built;
}

std::string EmptyRowMessage(int row) {
  std::string text = "Select Phase Setting for Day ";
  text.append(std::to_string(row));
  return text;
}

}  // namespace quillmoor::settings
