#include "phase_rule.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace quillmoor::phasegen {
namespace {

double sinDeg(double degrees) {
  return std::sin(std::fmod(degrees, 360.0) * std::numbers::pi / 180.0);
}
double cosDeg(double degrees) {
  return std::cos(std::fmod(degrees, 360.0) * std::numbers::pi / 180.0);
}

double phaseFraction(Phase phase) { return static_cast<int>(phase) / 4.0; }

long long floorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Lunations that cover December 1998 to January 2101 with a margin; the
// records outside 1999-2100 are dropped.
constexpr int kFirstLunation = 1220;  // 1998 September
constexpr int kLastLunation = 2490;   // 2101 April

}  // namespace

char phaseLetter(Phase phase) {
  switch (phase) {
    case Phase::NewMoon:
      return 'N';
    case Phase::FirstQuarter:
      return 'F';
    case Phase::FullMoon:
      return 'M';
    case Phase::LastQuarter:
      return 'L';
  }
  return '?';
}

double trueFormulaeDays(int lunation, Phase phase) {
  const double k = lunation + phaseFraction(phase);
  const double t = k / 1236.85;
  const double t2 = t * t;
  const double t3 = t2 * t;

  // 2415020.75933 - 2451545.0 = -36524.24067
  const double mean = -36524.24067 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
                      0.00033 * sinDeg(166.56 + 132.87 * t - 0.009173 * t2);
  const double m = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;
  const double mp = 306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;
  const double f = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;

  double correction = 0.0;
  if (phase == Phase::NewMoon || phase == Phase::FullMoon) {
    correction = (0.1734 - 0.000393 * t) * sinDeg(m)  //
                 + 0.0021 * sinDeg(2 * m)             //
                 - 0.4068 * sinDeg(mp)                //
                 + 0.0161 * sinDeg(2 * mp)            //
                 - 0.0004 * sinDeg(3 * mp)            //
                 + 0.0104 * sinDeg(2 * f)             //
                 - 0.0051 * sinDeg(m + mp)            //
                 - 0.0074 * sinDeg(m - mp)            //
                 + 0.0004 * sinDeg(2 * f + m)         //
                 - 0.0004 * sinDeg(2 * f - m)         //
                 - 0.0006 * sinDeg(2 * f + mp)        //
                 + 0.0010 * sinDeg(2 * f - mp)        //
                 + 0.0005 * sinDeg(m + 2 * mp);
  } else {
    correction = (0.1721 - 0.0004 * t) * sinDeg(m)  //
                 + 0.0021 * sinDeg(2 * m)           //
                 - 0.6280 * sinDeg(mp)              //
                 + 0.0089 * sinDeg(2 * mp)          //
                 - 0.0004 * sinDeg(3 * mp)          //
                 + 0.0079 * sinDeg(2 * f)           //
                 - 0.0119 * sinDeg(m + mp)          //
                 - 0.0047 * sinDeg(m - mp)          //
                 + 0.0003 * sinDeg(2 * f + m)       //
                 - 0.0004 * sinDeg(2 * f - m)       //
                 - 0.0006 * sinDeg(2 * f + mp)      //
                 + 0.0021 * sinDeg(2 * f - mp)      //
                 + 0.0003 * sinDeg(m + 2 * mp)      //
                 + 0.0004 * sinDeg(m - 2 * mp)      //
                 - 0.0003 * sinDeg(2 * m + mp);
    const double quarter = 0.0028 - 0.0004 * cosDeg(m) + 0.0003 * cosDeg(mp);
    correction += phase == Phase::FirstQuarter ? quarter : -quarter;
  }
  return mean + correction;
}

double trueAlgorithmsDays(int lunation, Phase phase) {
  const double k = (lunation - kAlgorithmsLunationOffset) + phaseFraction(phase);
  const double t = k / 1236.85;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;

  // 2451550.09766 - 2451545.0 = 5.09766
  const double mean =
      5.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
  const double e2 = e * e;
  const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
  const double mp =
      201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
  const double f =
      160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
  const double omega = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

  double correction = 0.0;
  if (phase == Phase::NewMoon || phase == Phase::FullMoon) {
    const bool full = phase == Phase::FullMoon;
    correction = (full ? -0.40614 : -0.40720) * sinDeg(mp)            //
                 + (full ? 0.17302 : 0.17241) * e * sinDeg(m)         //
                 + (full ? 0.01614 : 0.01608) * sinDeg(2 * mp)        //
                 + (full ? 0.01043 : 0.01039) * sinDeg(2 * f)         //
                 + (full ? 0.00734 : 0.00739) * e * sinDeg(mp - m)    //
                 + (full ? -0.00515 : -0.00514) * e * sinDeg(mp + m)  //
                 + (full ? 0.00209 : 0.00208) * e2 * sinDeg(2 * m)    //
                 - 0.00111 * sinDeg(mp - 2 * f)                       //
                 - 0.00057 * sinDeg(mp + 2 * f)                       //
                 + 0.00056 * e * sinDeg(2 * mp + m)                   //
                 - 0.00042 * sinDeg(3 * mp)                           //
                 + 0.00042 * e * sinDeg(m + 2 * f)                    //
                 + 0.00038 * e * sinDeg(m - 2 * f)                    //
                 - 0.00024 * e * sinDeg(2 * mp - m)                   //
                 - 0.00017 * sinDeg(omega)                            //
                 - 0.00007 * sinDeg(mp + 2 * m)                       //
                 + 0.00004 * sinDeg(2 * mp - 2 * f)                   //
                 + 0.00004 * sinDeg(3 * m)                            //
                 + 0.00003 * sinDeg(mp + m - 2 * f)                   //
                 + 0.00003 * sinDeg(2 * mp + 2 * f)                   //
                 - 0.00003 * sinDeg(mp + m + 2 * f)                   //
                 + 0.00003 * sinDeg(mp - m + 2 * f)                   //
                 - 0.00002 * sinDeg(mp - m - 2 * f)                   //
                 - 0.00002 * sinDeg(3 * mp + m)                       //
                 + 0.00002 * sinDeg(4 * mp);
  } else {
    correction = -0.62801 * sinDeg(mp)                //
                 + 0.17172 * e * sinDeg(m)            //
                 - 0.01183 * e * sinDeg(mp + m)       //
                 + 0.00862 * sinDeg(2 * mp)           //
                 + 0.00804 * sinDeg(2 * f)            //
                 + 0.00454 * e * sinDeg(mp - m)       //
                 + 0.00204 * e2 * sinDeg(2 * m)       //
                 - 0.00180 * sinDeg(mp - 2 * f)       //
                 - 0.00070 * sinDeg(mp + 2 * f)       //
                 - 0.00040 * sinDeg(3 * mp)           //
                 - 0.00034 * e * sinDeg(2 * mp - m)   //
                 + 0.00032 * e * sinDeg(m + 2 * f)    //
                 + 0.00032 * e * sinDeg(m - 2 * f)    //
                 - 0.00028 * e2 * sinDeg(mp + 2 * m)  //
                 + 0.00027 * e * sinDeg(2 * mp + m)   //
                 - 0.00017 * sinDeg(omega)            //
                 - 0.00005 * sinDeg(mp - m - 2 * f)   //
                 + 0.00004 * sinDeg(2 * mp + 2 * f)   //
                 - 0.00004 * sinDeg(mp + m + 2 * f)   //
                 + 0.00004 * sinDeg(mp - 2 * m)       //
                 + 0.00003 * sinDeg(mp + m - 2 * f)   //
                 + 0.00003 * sinDeg(3 * m)            //
                 + 0.00002 * sinDeg(2 * mp - 2 * f)   //
                 + 0.00002 * sinDeg(mp - m + 2 * f)   //
                 - 0.00002 * sinDeg(3 * mp + m);
    const double w = 0.00306 - 0.00038 * e * cosDeg(m) + 0.00026 * cosDeg(mp) -
                     0.00002 * cosDeg(mp - m) + 0.00002 * cosDeg(mp + m) + 0.00002 * cosDeg(2 * f);
    correction += phase == Phase::FirstQuarter ? w : -w;
  }

  // The fourteen additional corrections (planetary arguments A1..A14).
  struct Additional {
    double base;
    double rate;
    double coefficient;
  };
  static constexpr std::array<Additional, 14> kAdditional{{
      {299.77, 0.107408, 0.000325},
      {251.88, 0.016321, 0.000165},
      {251.83, 26.651886, 0.000164},
      {349.42, 36.412478, 0.000126},
      {84.66, 18.206239, 0.000110},
      {141.74, 53.303771, 0.000062},
      {207.14, 2.453732, 0.000060},
      {154.84, 7.306860, 0.000056},
      {34.52, 27.261239, 0.000047},
      {207.19, 0.121824, 0.000042},
      {291.34, 1.844379, 0.000040},
      {161.72, 24.198154, 0.000037},
      {239.56, 25.513099, 0.000035},
      {331.55, 3.592518, 0.000023},
  }};
  double additional = 0.0;
  for (std::size_t i = 0; i < kAdditional.size(); ++i) {
    double argument = kAdditional[i].base + kAdditional[i].rate * k;
    if (i == 0) argument -= 0.009173 * t2;  // A1 carries a T^2 term
    additional += kAdditional[i].coefficient * sinDeg(argument);
  }
  return mean + correction + additional;
}

double trueDays(Series series, int lunation, Phase phase) {
  return series == Series::Algorithms ? trueAlgorithmsDays(lunation, phase)
                                      : trueFormulaeDays(lunation, phase);
}

double formulaeDeltaTSeconds(double year) {
  const double t = year - 1999.5;
  return 65.4 + 0.75 * t + 0.008 * t * t;
}

CalendarDate dateOfDayNumber(long long dayNumber) {
  // Richards' integer algorithm for the Gregorian calendar.
  const long long f =
      dayNumber + 1401 + floorDiv(floorDiv(4 * dayNumber + 274277, 146097) * 3, 4) - 38;
  const long long e = 4 * f + 3;
  const long long g = floorDiv(e % 1461, 4);
  const long long h = 5 * g + 2;
  const long long day = (h % 153) / 5 + 1;
  const long long month = ((h / 153 + 2) % 12) + 1;
  const long long year = e / 1461 - 4716 + (12 + 2 - month) / 12;
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

double julianDayAtMidnight(int year, int month, int day) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

double decimalYear(double jd) {
  const int year = dateOfDayNumber(static_cast<long long>(std::floor(jd + 0.5))).year;
  const double start = julianDayAtMidnight(year, 1, 1);
  const double end = julianDayAtMidnight(year + 1, 1, 1);
  return year + (jd - start) / (end - start);
}

MinuteInstant roundToMinuteFromJ2000(double daysUt) {
  // Minutes since the start of the civil day of JD 0 (JD -0.5), rounded half
  // to even; the integer carry does hour, day, month and year at once.
  // J2000.0 itself lies (2451545 + 0.5) * 1440 minutes after that start.
  constexpr long long kJ2000Minutes = 3530225520LL;
  const auto total = kJ2000Minutes + static_cast<long long>(std::nearbyint(daysUt * 1440.0));
  const long long dayNumber = floorDiv(total, 1440);
  const long long minuteOfDay = total - dayNumber * 1440;
  const CalendarDate date = dateOfDayNumber(dayNumber);
  return {date.year, date.month, date.day, static_cast<int>(minuteOfDay / 60),
          static_cast<int>(minuteOfDay % 60)};
}

MinuteInstant roundToMinute(double jdUt) { return roundToMinuteFromJ2000(jdUt - kJ2000); }

std::string PhaseRecord::code() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%02d%02d%02d", phaseLetter(phase), instant.day,
                instant.hour, instant.minute);
  return std::string(buffer);
}

const std::vector<PinnedRecord>& pinnedRecords() {
  // The stored table has these records (both Full Moons of January
  // 1999) one minute earlier than the Astronomical Algorithms series less
  // 64 s, which puts them at 02:49.6 and 16:06.7 UT. No single Delta T
  // consistent with the rest of 1999-2000 reproduces them, so the stored
  // minutes are kept here.
  static const std::vector<PinnedRecord> pinned{
      {{1999, 1, 2, 2, 50}, 'M', {1999, 1, 2, 2, 49}},
      {{1999, 1, 31, 16, 7}, 'M', {1999, 1, 31, 16, 6}},
  };
  return pinned;
}

double deltaTSeconds(DeltaTRule rule, double jde) {
  switch (rule) {
    case DeltaTRule::Fixed64:
      return kAlgorithmsDeltaTSeconds;
    case DeltaTRule::PolynomialDecimalYear:
      return formulaeDeltaTSeconds(decimalYear(jde));
    case DeltaTRule::PolynomialCalendarYear:
      return formulaeDeltaTSeconds(
          dateOfDayNumber(static_cast<long long>(std::floor(jde + 0.5))).year);
  }
  return 0.0;
}

PhaseRecord computeRecord(Series series, DeltaTRule rule, int lunation, Phase phase) {
  PhaseRecord record;
  record.phase = phase;
  record.lunation = lunation;
  record.series = series;
  const double days = trueDays(series, lunation, phase);
  record.daysUt = days - deltaTSeconds(rule, kJ2000 + days) / 86400.0;
  record.instant = roundToMinuteFromJ2000(record.daysUt);
  return record;
}

std::vector<PhaseRecord> computePhaseRecordsWith(Series earlySeries, DeltaTRule earlyDeltaT,
                                                 Series series, DeltaTRule deltaT) {
  std::vector<PhaseRecord> records;
  for (int lunation = kFirstLunation; lunation <= kLastLunation; ++lunation) {
    for (int p = 0; p < 4; ++p) {
      const auto phase = static_cast<Phase>(p);
      // The span is decided by the shipped 1999-2000 rule, so that every
      // variant files the same lunations under the two spans.
      PhaseRecord record = computeRecord(earlySeries, earlyDeltaT, lunation, phase);
      const PhaseRecord probe =
          computeRecord(Series::Algorithms, DeltaTRule::Fixed64, lunation, phase);
      if (probe.instant.year > kLastAlgorithmsYear) {
        record = computeRecord(series, deltaT, lunation, phase);
      }
      if (record.instant.year >= kFirstYear && record.instant.year <= kLastYear) {
        records.push_back(record);
      }
    }
  }
  for (std::size_t i = 1; i < records.size(); ++i) {
    if (!(records[i - 1].daysUt < records[i].daysUt)) {
      throw std::logic_error("phasegen: phase instants out of time order");
    }
  }
  return records;
}

std::vector<PhaseRecord> computePhaseRecords() {
  std::vector<PhaseRecord> records = computePhaseRecordsWith(
      Series::Algorithms, DeltaTRule::Fixed64, Series::Formulae, DeltaTRule::PolynomialDecimalYear);
  for (const PinnedRecord& pin : pinnedRecords()) {
    int matches = 0;
    for (PhaseRecord& record : records) {
      if (record.instant == pin.computed && phaseLetter(record.phase) == pin.letter) {
        record.instant = pin.stored;
        record.pinned = true;
        ++matches;
      }
    }
    if (matches != 1) {
      throw std::logic_error("phasegen: a pinned record no longer matches the rule's result");
    }
  }
  return records;
}

std::vector<std::string> tableRows(const std::vector<PhaseRecord>& records) {
  std::vector<std::string> rows(static_cast<std::size_t>((kLastYear - kFirstYear + 1) * 12));
  for (const PhaseRecord& record : records) {
    const int row = (record.instant.year - kFirstYear) * 12 + (record.instant.month - 1);
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
      throw std::logic_error("phasegen: record outside the table");
    }
    rows[static_cast<std::size_t>(row)] += record.code();
  }
  return rows;
}

std::string renderTableSource(const std::vector<PhaseRecord>& records) {
  const std::vector<std::string> rows = tableRows(records);
  std::string out;
  out += "// Generated by tools/phasegen (build target regenerate_phase_table).\n";
  out += "// Do not edit by hand: change the rule in tools/phasegen and regenerate.\n";
  out += "//\n";
  out += "// Principal-phase instants in Universal Time, January 1999 to December 2100:\n";
  out += "// one row per month, the month's entries in time order, seven\n";
  out += "// characters each; missing entries are left out and read as NUL.\n";
  out += "#include \"predict/phase_table.h\"\n";
  out += "\n";
  out += "namespace quillmoor::predict {\n";
  out += "\n";
  out += "// clang-format off\n";
  out += "const char kPhaseTableData[kTableMonths][kEntriesPerMonth * kPhaseCodeLength + 1] = {\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "    /* %04d-%02d */ \"",
                  kFirstYear + static_cast<int>(i / 12), static_cast<int>(i % 12) + 1);
    out += label;
    out += rows[i];
    out += "\",\n";
  }
  out += "};\n";
  out += "// clang-format on\n";
  out += "\n";
  out += "}  // namespace quillmoor::predict\n";
  return out;
}

}  // namespace quillmoor::phasegen
