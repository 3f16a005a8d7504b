/*
 * Looks up the seven-character phase records of a month in the generated table, which holds one
 * row per month from January 1999.
 */
#include "predict/phase_table.h"

namespace quillmoor::predict {
namespace {
constexpr std::string_view kEmptyRecord("\0\0\0\0\0\0\0", kPhaseCodeLength);
}

PhaseCode PhaseTable::entry(int entry, int month, int year) const {
  if (entry < 1 || entry > kEntriesPerMonth || month < 1 || month > 12 || year < kFirstTableYear ||
      year > kLastTableYear) {
    return kEmptyRecord;
  }
  // March 2000 gives row 14, and entry 3 starts at character 14 of that row.
  const int row = (year - kFirstTableYear) * 12 + (month - 1);
  return PhaseCode(&kPhaseTableData[row][(entry - 1) * kPhaseCodeLength], kPhaseCodeLength);
}

int PhaseTable::entryCount(int month, int year) const {
  int n = 0;
  for (int e = 1; e <= kEntriesPerMonth; ++e) {
    if (!isEmpty(entry(e, month, year))) ++n;
  }
  return n;
}

}  // namespace quillmoor::predict
