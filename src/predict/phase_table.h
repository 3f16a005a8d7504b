// The built-in table of principal-phase instants, January 1999 to
// December 2100, in Universal Time to the minute.
#pragma once

#include <string_view>

namespace quillmoor::predict {

inline constexpr int kFirstTableYear = 1999;
inline constexpr int kLastTableYear = 2100;
inline constexpr int kTableMonths = (kLastTableYear - kFirstTableYear + 1) * 12;
inline constexpr int kPhaseCodeLength = 7;
inline constexpr int kEntriesPerMonth = 5;

// One row per month from January 1999, the month's entries in time order,
// seven characters each ("M020249": Full Moon on day 2 at 02:49 UT).
// Missing entries are NUL. Defined in the generated phase_table_data.cpp.
extern const char kPhaseTableData[kTableMonths][kEntriesPerMonth * kPhaseCodeLength + 1];

// A seven-character record, or the empty record (first character NUL).
using PhaseCode = std::string_view;

class PhaseTable {
 public:
  // entry 1..5, month 1..12, year 1999..2100. Anything outside the table
  // gives the empty record.
  PhaseCode entry(int entry, int month, int year) const;

  static bool isEmpty(PhaseCode code) { return code.empty() || code[0] == '\0'; }
  // Empty, or blank as some readers also accept.
  static bool isBlank(PhaseCode code) { return isEmpty(code) || code[0] == ' '; }
  // Number of non-empty entries of a month (0 outside the table).
  int entryCount(int month, int year) const;
};

}  // namespace quillmoor::predict
