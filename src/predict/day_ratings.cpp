#include "predict/day_ratings.h"

#include <optional>
#include <string_view>
#include <vector>

#include "settings/catalogue.h"

namespace quillmoor::predict {
namespace {

// Working cells and pattern characters are whole characters (code
// points), not bytes: a pattern may carry any character, and one that
// takes several bytes in UTF-8 still fills one day.
constexpr char32_t kUnrated = U'*';
constexpr int kWindowDays = 7;

enum class Phase { Full, Last, New, First };

std::optional<Phase> phaseOfName(std::string_view name) {
  if (name == kFullMoon) return Phase::Full;
  if (name == kLastQuarter) return Phase::Last;
  if (name == kNewMoon) return Phase::New;
  if (name == kFirstQuarter) return Phase::First;
  return std::nullopt;
}

std::optional<Phase> phaseOfLetter(char letter) {
  switch (letter) {
    case 'M': return Phase::Full;
    case 'L': return Phase::Last;
    case 'N': return Phase::New;
    case 'F': return Phase::First;
    default: return std::nullopt;
  }
}

// The phase cycle runs Full, Last, New, First, Full ...
Phase following(Phase p) {
  switch (p) {
    case Phase::Full: return Phase::Last;
    case Phase::Last: return Phase::New;
    case Phase::New: return Phase::First;
    case Phase::First: return Phase::Full;
  }
  return Phase::Full;
}

Phase preceding(Phase p) {
  switch (p) {
    case Phase::Full: return Phase::First;
    case Phase::Last: return Phase::Full;
    case Phase::New: return Phase::Last;
    case Phase::First: return Phase::New;
  }
  return Phase::Full;
}

// The characters of a UTF-8 text. A byte that does not start a valid
// sequence is taken as one character of its own.
std::u32string charactersOf(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07u;
    }
    bool valid = i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0u) == 0x80u;
      value = (value << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      length = 1;
      value = lead;
    }
    out.push_back(value);
    i += length;
  }
  return out;
}

// The four patterns as characters.
struct Patterns {
  std::u32string full, last, newMoon, first;

  explicit Patterns(const PhaseSettings& s)
      : full(charactersOf(s.full)),
        last(charactersOf(s.last)),
        newMoon(charactersOf(s.newMoon)),
        first(charactersOf(s.first)) {}
};

const std::u32string& patternOf(const Patterns& s, Phase p) {
  switch (p) {
    case Phase::Full: return s.full;
    case Phase::Last: return s.last;
    case Phase::New: return s.newMoon;
    case Phase::First: return s.first;
  }
  return s.full;
}

// Character k (1-based) of a pattern; a short pattern gives an empty
// character, which ends as Poor.
char32_t patternChar(const std::u32string& pattern, int k) {
  const auto index = static_cast<std::size_t>(k - 1);
  return k >= 1 && index < pattern.size() ? pattern[index] : U'\0';
}

int markOffset(std::string_view mark) {
  if (mark == "<") return -1;
  if (mark == ">") return 1;
  return 0;
}

struct ListedPhase {
  Phase phase;
  int day;     // window day 1, after any timing shift
  int offset;  // the timing shift that was applied: -1, 0 or +1
};

// Whether a phase's window takes the eight-day stretched shape. A phase
// moved back a day ("<") whose successor stays put, or a phase that stays
// put whose successor moves on a day (">"), is one day further from the
// next phase than the plain window expects.
//
// The shape is chosen by the window's own phase offset. Choosing it by one
// offset shared by every window (that of the month's last phase) would let
// the month's last phase decide the shape of windows weeks earlier.
bool WindowIsStretched(int ownOffset, std::string_view markHere, std::string_view markNext) {
  if (ownOffset == -1) return markHere == "<" && markNext.empty();
  if (ownOffset == 0) return markHere.empty() && markNext == ">";
  return false;
}

// Working cells: index 0 is the never-rated day 0 (NUL), 1..31 the days.
using WorkDays = std::array<char32_t, 32>;

}  // namespace

PhaseSettings ReadPhaseSettings(const settings::SettingsStore& store) {
  PhaseSettings s;
  s.full = store.read(settings::keys::kPatternFull);
  s.last = store.read(settings::keys::kPatternLast);
  s.newMoon = store.read(settings::keys::kPatternNew);
  s.first = store.read(settings::keys::kPatternFirst);
  return s;
}

char DayRatings::letter(int day) const {
  if (day < 1 || day > static_cast<int>(letters.size())) return '\0';
  return letters[static_cast<std::size_t>(day - 1)];
}

RatingCategory DayRatings::category(int day) const {
  switch (letter(day)) {
    case 'B': return RatingCategory::Best;
    case 'G': return RatingCategory::Good;
    case 'F': return RatingCategory::Fair;
    default: return RatingCategory::Poor;
  }
}

std::string DayRatings::text(int day) const {
  const char c = letter(day);
  return c == '\0' ? std::string() : std::string(1, c);
}

DayRatings CreateMoonPhasePredictions(int daysInMonth, const MonthPhaseList& phases,
                                      bool phaseTiming, const PhaseSettings& stored) {
  const Patterns patterns(stored);
  const int n = daysInMonth < 1 ? 0 : (daysInMonth > 31 ? 31 : daysInMonth);
  const auto& slots = phases.slots;
  auto mark = [&slots](int slotNumber) -> std::string_view {
    if (slotNumber < 1 || slotNumber > static_cast<int>(slots.size())) return {};
    return slots[static_cast<std::size_t>(slotNumber - 1)].timingMark;
  };

  WorkDays work{};
  for (int d = 1; d <= 31; ++d) work[static_cast<std::size_t>(d)] = kUnrated;
  auto at = [&work](int d) -> char32_t& { return work[static_cast<std::size_t>(d)]; };

  // Phase list: plain-named slots only, shifted by their timing marks.
  std::vector<ListedPhase> plain;
  std::vector<ListedPhase> timed;
  bool phaseBeforeMonth = false;
  bool phaseAfterMonth = false;
  bool someShifted = false;
  int lastSlot = 0;  // the last slot listed or left out after the month
  for (int j = 1; j <= 5; ++j) {
    const PhaseSlot& slot = slots[static_cast<std::size_t>(j - 1)];
    const auto phase = phaseOfName(slot.name);
    if (!phase) continue;
    const int day = slot.dayNumber();
    plain.push_back({*phase, day, 0});
    if (!phaseTiming) continue;
    const int offset = markOffset(slot.timingMark);
    const int shifted = day + offset;
    if (shifted < 1) {
      phaseBeforeMonth = true;
    } else if (shifted > n) {
      phaseAfterMonth = true;
      lastSlot = j;
    } else {
      timed.push_back({*phase, shifted, offset});
      lastSlot = j;
      if (offset != 0) someShifted = true;
    }
  }
  const bool useTimed = phaseTiming && someShifted;
  const std::vector<ListedPhase>& listed = useTimed ? timed : plain;

  // Windows in slot order; a later window overwrites an earlier one.
  int lastRated = 0;
  for (std::size_t p = 0; p < listed.size(); ++p) {
    const ListedPhase& entry = listed[p];
    const int position = static_cast<int>(p) + 1;
    const std::u32string& pattern = patternOf(patterns, entry.phase);
    const bool stretched = useTimed && position < lastSlot &&
                           WindowIsStretched(entry.offset, mark(position), mark(position + 1));
    for (int k = 1; k <= kWindowDays; ++k) {
      int day = entry.day + k - 1;
      if (stretched && k >= 6) ++day;  // the sixth day of the stretch keeps its value
      if (day > n) break;
      if (day < 1) continue;
      at(day) = patternChar(pattern, k);
      lastRated = day;
    }
  }

  if (!listed.empty()) {
    // End of month: the pattern of the phase after the month's last phase.
    if (lastRated < n && !(phaseAfterMonth && n - lastRated < 4)) {
      const PhaseSlot* lastInMonth = &slots[0];
      for (std::size_t j = 1; j < slots.size(); ++j) {
        if (!slots[j].empty() && slots[j].localMonth() == slots[0].localMonth()) {
          lastInMonth = &slots[j];
        }
      }
      if (const auto phase = phaseOfLetter(lastInMonth->letter())) {
        const std::u32string& pattern = patternOf(patterns, following(*phase));
        const int start = lastRated + (phaseAfterMonth ? 2 : 1);
        for (int d = start; d <= n; ++d) at(d) = patternChar(pattern, d - start + 1);
      }
    }

    // Start of month: backwards with the pattern of the phase before slot
    // 1's, or slot 1's own when its shifted day fell before the month.
    const int firstRated = listed.front().day;
    if (const auto phase = phaseOfLetter(slots[0].letter())) {
      const std::u32string& pattern = patternOf(patterns, phaseBeforeMonth ? *phase : preceding(*phase));
      const int start = firstRated - (phaseBeforeMonth ? 2 : 1);
      for (int d = start; d >= 1; --d) at(d) = patternChar(pattern, kWindowDays - (start - d) % kWindowDays);
    }
  }

  // Gaps between rated days take the poorer neighbour.
  for (int d = 2; d <= n - 1; ++d) {
    if (at(d) != kUnrated) continue;
    const char32_t before = at(d - 1);
    const char32_t after = at(d + 1);
    if (before != kUnrated && after != kUnrated) {
      at(d) = before > after ? before : after;
    } else if (before != kUnrated) {
      at(d) = before;
    } else if (after != kUnrated) {
      at(d) = after;
    }
  }
  // Remaining days copy the day before; day 1 copies the empty day 0.
  for (int d = 1; d <= n; ++d) {
    if (at(d) == kUnrated && at(d - 1) != kUnrated) at(d) = at(d - 1);
  }

  DayRatings ratings;
  for (int d = 1; d <= n; ++d) {
    char letter = '\0';
    switch (at(d)) {
      case U'1': letter = 'B'; break;
      case U'2': letter = 'G'; break;
      case U'3': letter = 'F'; break;
      default: break;
    }
    ratings.letters[static_cast<std::size_t>(d - 1)] = letter;
  }
  return ratings;
}

}  // namespace quillmoor::predict
