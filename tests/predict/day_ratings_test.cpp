/*
 * Checks CreateMoonPhasePredictions, which rates each day of a month from its phase slots and four
 * patterns of one character per day, and ReadPhaseSettings, which supplies those patterns. Slot
 * builds a slot as the phase finder leaves it, and List packs slots into a MonthPhaseList. Letters
 * reads the ratings back with an unset day as P. The cases show pattern characters 1, 2, 3 and 4
 * becoming Best, Good, Fair and Poor. A phase's pattern fills the seven days starting on its own
 * day. Days before the first window take the end of the preceding phase's pattern. Days after the
 * last window take the start of the next phase's pattern.
 */
#include "predict/day_ratings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "settings/catalogue.h"

namespace quillmoor::predict {
namespace {

// A slot as the phase finder leaves it: local record, name, day, mark.
PhaseSlot Slot(int year, int month, char letter, int day, std::string name, std::string mark = "") {
  // The record is year, month, phase letter, day, then 12 and 00 for the time: 13 characters plus
  // the terminator fit the 16-byte buffer. For 2026, 12, 'L', 1 it is "202612L011200", and
  // characters 7 and 8 give the day "01".
  char record[16];
  std::snprintf(record, sizeof record, "%04d%02d%c%02d%02d%02d", year, month, letter, day, 12, 0);
  PhaseSlot slot;
  slot.record = record;
  slot.name = std::move(name);
  slot.day = slot.record.substr(7, 2);
  slot.time = "12:00";
  slot.timingMark = std::move(mark);
  return slot;
}

MonthPhaseList List(std::vector<PhaseSlot> slots) {
  MonthPhaseList list;
  // Slots beyond the list's capacity are dropped; fewer slots leave the rest default.
  for (std::size_t i = 0; i < slots.size() && i < list.slots.size(); ++i) list.slots[i] = slots[i];
  return list;
}

// Ratings as one character per day: B, G, F, or P for Poor.
std::string Letters(const DayRatings& r, int n) {
  std::string s;
  // A day with no letter counts as Poor, as in the ratings a non-digit pattern character leaves.
  for (int d = 1; d <= n; ++d) s += r.letter(d) == '\0' ? 'P' : r.letter(d);
  return s;
}

PhaseSettings Patterns(std::string full, std::string last, std::string newMoon, std::string first) {
  // Arguments in the order Full Moon, Last Quarter, New Moon, First Quarter, which is also the
  // order ReadPhaseSettings' fields are checked in below.
  return {std::move(full), std::move(last), std::move(newMoon), std::move(first)};
}

// The cases using this give the same letters the defaults read from an empty store would give
// ("1223344" for Full Moon and New Moon, "4433221" for the quarters).
const PhaseSettings kDefaults{};

// December 2026 at +10:00 with the timing marks GetFullMoonDay gives when
// timing is on.
MonthPhaseList December2026(bool marks) {
  // With timing off every mark is dropped, so one list serves both timing cases.
  auto m = [marks](const char* mark) { return std::string(marks ? mark : ""); };
  return List({Slot(2026, 12, 'L', 1, "Last Quarter", m(">")), Slot(2026, 12, 'N', 9, "New Moon", m("<")),
               Slot(2026, 12, 'F', 17, "First Quarter", m(">")), Slot(2026, 12, 'M', 24, "Full Moon", m("<")),
               Slot(2026, 12, 'L', 31, "Last Quarter", m("<"))});
}

// New Moon 3, First Quarter 10, Full Moon 18, Last Quarter 25 of a
// 30-day month; the next-month New Moon in slot 5.
MonthPhaseList ThirtyDayMonth(const char* m1 = "", const char* m2 = "", const char* m3 = "",
                              const char* m4 = "") {
  // The fifth slot is the next month's New Moon, with a month-5 record and a name ending " >
  // Month".
  return List({Slot(2030, 4, 'N', 3, "New Moon", m1), Slot(2030, 4, 'F', 10, "First Quarter", m2),
               Slot(2030, 4, 'M', 18, "Full Moon", m3), Slot(2030, 4, 'L', 25, "Last Quarter", m4),
               Slot(2030, 5, 'N', 2, "New Moon > Month")});
}

struct RatingCase {
  const char* rule;
  int days;
  MonthPhaseList phases;
  bool timing;
  PhaseSettings patterns;
  std::string expected;
};

// In the first case the New Moon's "1223344" from day 3 gives BGGFFPP on days 3 to 9. The First
// Quarter's "4433221" from day 10 gives PPFFGGB on days 10 to 16. Gap day 17 sits between two Bs
// and stays B. Days 1 and 2 take "21", the last two characters of the Last Quarter pattern, giving
// GB. A gap between 2 and 4 becomes 4, and a gap between 1 and a non-digit takes the non-digit, so
// the cases fit a gap taking its higher neighbour. A phase six days after the previous one writes
// over that window's seventh day. A character of several bytes fills a single day.
TEST(CreateMoonPhasePredictions, RatesEveryDayOfTheMonth) {
  const RatingCase cases[] = {
      {"30-day month, windows, gap day 17 and start from the Last Quarter pattern", 30,
       ThirtyDayMonth(), false, kDefaults, "GBBGGFFPPPPFFGGBBBGGFFPPPPFFGG"},
      {"timing on but no phase shifted: the plain list", 30, ThirtyDayMonth(), true, kDefaults,
       "GBBGGFFPPPPFFGGBBBGGFFPPPPFFGG"},
      {"December 2026 at +10:00, timing off", 31, December2026(false), false, kDefaults,
       "PPFFGGBBBGGFFPPPPPFFGGBBGGFFPPP"},
      {"December 2026 at +10:00, timing on, no window stretched", 31, December2026(true), true,
       kDefaults, "PPPFFGGBGGFFPPPPPPPFFGBGGFFPPPP"},
      {"a phase six days after the previous overwrites its seventh day", 28,
       List({Slot(2030, 2, 'N', 1, "New Moon"), Slot(2030, 2, 'F', 7, "First Quarter"),
             Slot(2030, 2, 'M', 15, "Full Moon"), Slot(2030, 2, 'L', 22, "Last Quarter"),
             Slot(2030, 3, 'N', 1, "New Moon > Month")}),
       false, Patterns("1223344", "4433221", "1111113", "4433221"), "BBBBBBPPFFGGBBBGGFFPPPPFFGGB"},
      {"a gap between a 2 and a 4 becomes 4", 30,
       List({Slot(2030, 6, 'N', 1, "New Moon"), Slot(2030, 6, 'F', 9, "First Quarter"),
             Slot(2030, 6, 'M', 17, "Full Moon"), Slot(2030, 6, 'L', 24, "Last Quarter"),
             Slot(2030, 7, 'N', 1, "New Moon > Month")}),
       false, Patterns("1223344", "4433221", "1111112", "4433221"), "BBBBBBGPPPFFGGBBBGGFFPPPPFFGGB"},
      {"February with three phases: the next phase's pattern after the last window", 29,
       List({Slot(2012, 2, 'M', 7, "Full Moon"), Slot(2012, 2, 'L', 14, "Last Quarter"),
             Slot(2012, 2, 'N', 21, "New Moon"), Slot(2012, 3, 'F', 1, "First Quarter > Month")}),
       false, Patterns("1223344", "4433221", "1223344", "3211224"), "GBBGGPBGGFFPPPPFFGGBBGGFFPPFG"},
      {"a short pattern leaves its missing days Poor", 28,
       List({Slot(2030, 2, 'N', 1, "New Moon"), Slot(2030, 2, 'F', 8, "First Quarter"),
             Slot(2030, 2, 'M', 15, "Full Moon"), Slot(2030, 2, 'L', 22, "Last Quarter"),
             Slot(2030, 3, 'N', 1, "New Moon > Month")}),
       false, Patterns("1223344", "4433221", "12", "4433221"), "BGPPPPPPPFFGGBBGGFFPPPPFFGGB"},
      {"a character written with several bytes fills one day", 28,
       List({Slot(2030, 2, 'N', 1, "New Moon"), Slot(2030, 2, 'F', 8, "First Quarter"),
             Slot(2030, 2, 'M', 15, "Full Moon"), Slot(2030, 2, 'L', 22, "Last Quarter"),
             Slot(2030, 3, 'N', 1, "New Moon > Month")}),
       false, Patterns("1223344", "4433221", "\xC3\xA9" "122334", "4433221"),
       "PBGGFFPPPFFGGBBGGFFPPPPFFGGB"},
      {"a gap between a 1 and a character above the digits takes that character: Poor", 30,
       List({Slot(2030, 6, 'N', 1, "New Moon"), Slot(2030, 6, 'F', 9, "First Quarter"),
             Slot(2030, 6, 'M', 17, "Full Moon"), Slot(2030, 6, 'L', 24, "Last Quarter"),
             Slot(2030, 7, 'N', 1, "New Moon > Month")}),
       false, Patterns("1223344", "4433221", "111111" "\xC3\xA9", "1433221"),
       "BBBBBBPPBPFFGGBBBGGFFPPPPFFGGB"},
      {"timing: unshifted phase before a '>' phase gets the stretched window", 30,
       List({Slot(2030, 4, 'N', 2, "New Moon", ""), Slot(2030, 4, 'F', 9, "First Quarter", ">"),
             Slot(2030, 4, 'M', 17, "Full Moon", ">"), Slot(2030, 4, 'L', 24, "Last Quarter", "<"),
             Slot(2030, 5, 'N', 1, "New Moon > Month", "<")}),
       true, Patterns("1223344", "4433221", "1111223", "4433221"), "BBBBBGGGFPPFFGGBBBGGFFPPFFGGBB"},
      {"timing: '<' phase before an unshifted phase gets the stretched window", 30,
       List({Slot(2030, 4, 'N', 3, "New Moon", "<"), Slot(2030, 4, 'F', 10, "First Quarter", ""),
             Slot(2030, 4, 'M', 17, "Full Moon", ">"), Slot(2030, 4, 'L', 25, "Last Quarter", "<"),
             Slot(2030, 5, 'N', 1, "New Moon > Month", "<")}),
       true, Patterns("1223344", "4433221", "1111223", "4433221"), "BBBBBGGGFPPFFGGGBBGGFFPPPFFGGB"},
      {"timing: first phase moved before the month fills backwards with its own pattern", 31,
       List({Slot(2030, 8, 'F', 1, "First Quarter", "<"), Slot(2030, 8, 'M', 8, "Full Moon", ">"),
             Slot(2030, 8, 'L', 16, "Last Quarter", ">"), Slot(2030, 8, 'N', 24, "New Moon", "<"),
             Slot(2030, 9, 'F', 1, "First Quarter > Month", "<")}),
       true, Patterns("1223344", "4433221", "1223344", "3211224"), "FGBBGGPPBGGFFPPPPPFFGGBGGFFPPFG"},
      {"timing: last phase moved after the month, fewer than four days left: no end fill", 30,
       List({Slot(2030, 9, 'F', 2, "First Quarter", "<"), Slot(2030, 9, 'M', 9, "Full Moon", ">"),
             Slot(2030, 9, 'L', 16, "Last Quarter", "<"), Slot(2030, 9, 'N', 23, "New Moon", "<"),
             Slot(2030, 9, 'F', 30, "First Quarter", ">")}),
       true, Patterns("1223344", "4433221", "1223341", "4433221"), "PPFFGGBBBBGGFFPPFFGGBBGGFFPBBB"},
      {"timing: last phase moved after the month: the end fill starts a day later", 30,
       List({Slot(2030, 9, 'N', 2, "New Moon", ">"), Slot(2030, 9, 'F', 10, "First Quarter", ">"),
             Slot(2030, 9, 'M', 17, "Full Moon", ">"), Slot(2030, 9, 'L', 30, "Last Quarter", ">"),
             Slot(2030, 10, 'N', 1, "New Moon > Month", ">")}),
       true, kDefaults, "GBBGGFFPPPPPFFGGBBGGFFPPPBGGFF"},
  };
  // Each case also checks that days past the month's length stay unset up to day 31.
  for (const auto& c : cases) {
    const DayRatings r = CreateMoonPhasePredictions(c.days, c.phases, c.timing, c.patterns);
    EXPECT_EQ(Letters(r, c.days), c.expected) << c.rule;
    for (int d = c.days + 1; d <= 31; ++d) EXPECT_EQ(r.letter(d), '\0') << c.rule << ", day " << d;
  }
}

TEST(CreateMoonPhasePredictions, NonDigitCharactersEndPoorAndOthersMapToLetters) {
  // The New Moon window carries an "x" and a "9" through the fills; both
  // end as Poor. The "2" and "3" map to Good and Fair.
  const auto phases = List({Slot(2030, 2, 'N', 1, "New Moon"), Slot(2030, 2, 'F', 8, "First Quarter"),
                            Slot(2030, 2, 'M', 15, "Full Moon"), Slot(2030, 2, 'L', 22, "Last Quarter"),
                            Slot(2030, 3, 'N', 1, "New Moon > Month")});
  // New Moon "x923111" from day 1: the x and the 9 leave days 1 and 2 Poor, and days 3 and 4 are G
  // and F.
  const auto r = CreateMoonPhasePredictions(28, phases, false,
                                            Patterns("1223344", "4433221", "x923111", "4433221"));
  EXPECT_EQ(Letters(r, 28), "PPGFBBBPPFFGGBBGGFFPPPPFFGGB");
  // A non-digit day has an empty text but still reports the Poor category.
  EXPECT_EQ(r.text(3), "G");
  EXPECT_EQ(r.text(1), "");
  EXPECT_EQ(r.category(4), RatingCategory::Fair);
  EXPECT_EQ(r.category(1), RatingCategory::Poor);
}

// An empty store gives the four default patterns, and each stored key replaces only its own
// pattern.
TEST(ReadPhaseSettings, ReadsTheFourPatternsWithTheirDefaults) {
  settings::MemoryStore store;
  const PhaseSettings defaults = ReadPhaseSettings(store);
  EXPECT_EQ(defaults.full, "1223344");
  EXPECT_EQ(defaults.last, "4433221");
  EXPECT_EQ(defaults.newMoon, "1223344");
  EXPECT_EQ(defaults.first, "4433221");

  store.save(settings::keys::kPatternFull, "1111111");
  store.save(settings::keys::kPatternLast, "2222222");
  store.save(settings::keys::kPatternNew, "3333333");
  store.save(settings::keys::kPatternFirst, "4444444");
  const PhaseSettings stored = ReadPhaseSettings(store);
  EXPECT_EQ(stored.full, "1111111");
  EXPECT_EQ(stored.last, "2222222");
  EXPECT_EQ(stored.newMoon, "3333333");
  EXPECT_EQ(stored.first, "4444444");
}

}  // namespace
}  // namespace quillmoor::predict
