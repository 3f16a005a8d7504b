// The rule that generates the built-in principal-phase table:
// true phase instants from Meeus' series, less Delta T, rounded to the
// minute in Universal Time and filed under the UT year and month.
// Standard C++ only; used by the phasegen tool and its tests.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace quillmoor::phasegen {

inline constexpr int kFirstYear = 1999;
inline constexpr int kLastYear = 2100;
// The years computed with the full series of Astronomical Algorithms.
inline constexpr int kLastAlgorithmsYear = 2000;

enum class Phase { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, LastQuarter = 3 };

// "N", "F", "M" or "L", as in the table.
char phaseLetter(Phase phase);

// The two series of Meeus the rule uses.
enum class Series {
  // Astronomical Formulae for Calculators: mean phase, 13 (New and Full
  // Moon) or 15 (quarters) periodic terms and the quarter correction.
  Formulae,
  // Astronomical Algorithms (2nd ed.), chapter 49: all periodic terms, the
  // W correction of the quarters and the fourteen additional corrections.
  Algorithms,
};

// Lunation number counted from the New Moon of January 1900 (k = 0 is the
// New Moon of 1900 January 0). Lunation 1237 is the New Moon of 2000 January 6,
// k = 0 of Astronomical Algorithms.
inline constexpr int kAlgorithmsLunationOffset = 1237;

// Instants are carried as days from J2000.0 (JD 2451545.0) rather than as
// Julian Days, which keeps about a hundred times more precision for the
// rounding to the minute.
inline constexpr double kJ2000 = 2451545.0;

// True phase instant in Dynamical Time, in days from J2000.0.
double trueFormulaeDays(int lunation, Phase phase);
double trueAlgorithmsDays(int lunation, Phase phase);
double trueDays(Series series, int lunation, Phase phase);
// The same as a Julian Ephemeris Day.
inline double trueFormulaeJde(int lunation, Phase phase) {
  return kJ2000 + trueFormulaeDays(lunation, phase);
}
inline double trueAlgorithmsJde(int lunation, Phase phase) {
  return kJ2000 + trueAlgorithmsDays(lunation, phase);
}

// How Delta T is taken.
enum class DeltaTRule {
  // 64 s: with the Algorithms series for 1999 and 2000.
  Fixed64,
  // formulaeDeltaTSeconds() of the decimal year of the instant: 2001 to 2100.
  PolynomialDecimalYear,
  // formulaeDeltaTSeconds() of the plain calendar year (for comparison only).
  PolynomialCalendarYear,
};

// Delta T in seconds used for the years 2001 to 2100:
// 65.4 + 0.75 t + 0.008 t^2 with t = year - 1999.5, year as decimal year.
double formulaeDeltaTSeconds(double decimalYear);
// Delta T in seconds used with the Astronomical Algorithms series (1999, 2000).
inline constexpr double kAlgorithmsDeltaTSeconds = 64.0;

// Decimal year of a Julian Day (Gregorian calendar): the year plus the
// elapsed fraction of it.
double decimalYear(double jd);

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
// Gregorian calendar date of a Julian Day Number (the civil day that begins
// at JD n - 0.5).
CalendarDate dateOfDayNumber(long long dayNumber);
// Julian Day at 0h of a Gregorian calendar date.
double julianDayAtMidnight(int year, int month, int day);

// A UT instant rounded to the whole minute (half to even), with the carry
// into hour, day, month and year.
struct MinuteInstant {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  friend bool operator==(const MinuteInstant&, const MinuteInstant&) = default;
};
MinuteInstant roundToMinute(double jdUt);
// The same for an instant in days from J2000.0.
MinuteInstant roundToMinuteFromJ2000(double daysUt);

struct PhaseRecord {
  Phase phase = Phase::NewMoon;
  int lunation = 0;  // counted from January 1900
  Series series = Series::Formulae;
  double daysUt = 0.0;    // unrounded instant, UT, days from J2000.0
  MinuteInstant instant;  // rounded, as filed
  bool pinned = false;    // minute taken from kPinnedRecords, not from the series

  double jdUt() const { return kJ2000 + daysUt; }

  // Seven characters: letter, day, hour, minute ("M020249").
  std::string code() const;
};

// Records whose minute the stored table fixes against the rule: the rule's
// own result is replaced by the stored one. Each must match exactly one
// computed record, or computePhaseRecords() throws.
struct PinnedRecord {
  MinuteInstant computed;
  char letter;
  MinuteInstant stored;
};
const std::vector<PinnedRecord>& pinnedRecords();

// Delta T in seconds for a Dynamical Time instant.
double deltaTSeconds(DeltaTRule rule, double jde);

// The record of one lunation and phase by the given series and Delta T,
// before any pinning.
PhaseRecord computeRecord(Series series, DeltaTRule rule, int lunation, Phase phase);

// All records of January 1999 to December 2100 in time order (5,047), each
// by the series of its year: Algorithms less 64 s for 1999 and 2000,
// Formulae less formulaeDeltaTSeconds() for 2001 to 2100, with the pinned
// records applied.
std::vector<PhaseRecord> computePhaseRecords();

// The same span without pinning, computed with the given series and Delta T
// for 1999-2000 and for 2001-2100: for comparisons with the shipped rule,
// which is computePhaseRecordsWith(Algorithms, Fixed64, Formulae,
// PolynomialDecimalYear) plus the pinned records.
std::vector<PhaseRecord> computePhaseRecordsWith(Series earlySeries, DeltaTRule earlyDeltaT,
                                                 Series series, DeltaTRule deltaT);

// The rows of the table: one string per month from January 1999, the
// month's codes concatenated in time order (21, 28 or 35 characters).
std::vector<std::string> tableRows(const std::vector<PhaseRecord>& records);

// The complete text of src/predict/phase_table_data.cpp.
std::string renderTableSource(const std::vector<PhaseRecord>& records);

}  // namespace quillmoor::phasegen
