// phasegen: writes src/predict/phase_table_data.cpp from the phase rule.
//
//   phasegen OUTPUT     write the generated source to OUTPUT
//   phasegen --stdout   write it to standard output
//   phasegen --compare  report how the shipped records differ from other
//                       series and Delta T choices
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "phase_rule.h"

namespace {

using quillmoor::phasegen::PhaseRecord;

// Exit status 2 marks a wrong command line, apart from the status 1 of a failed write or a thrown
// error.
int usage() {
  std::cerr << "usage: phasegen OUTPUT | --stdout | --compare\n";
  return 2;
}

// Signed difference b - a in minutes of two rounded instants.
long long minutesBetween(const PhaseRecord& a, const PhaseRecord& b) {
  // Adding 0.5 to the Julian Day at 0h gives that date's Julian Day Number, so the count is whole
  // minutes. For example, 2000 January 1 at 0h is JD 2451544.5, which gives 2451545 × 1440 plus
  // hour × 60 plus minute. The large offset cancels in the subtraction.
  auto minutes = [](const PhaseRecord& r) {
    const double jd0 =
        quillmoor::phasegen::julianDayAtMidnight(r.instant.year, r.instant.month, r.instant.day);
    return static_cast<long long>(jd0 + 0.5) * 1440 + r.instant.hour * 60 + r.instant.minute;
  };
  return minutes(b) - minutes(a);
}

void compare(const std::string& title, const std::vector<PhaseRecord>& shipped,
             const std::vector<PhaseRecord>& other) {
  // Records are paired by index, so the two lists must cover the same lunations in the same order.
  // With different counts no histogram is printed.
  if (shipped.size() != other.size()) {
    std::cout << title << ": record counts differ (" << shipped.size() << " vs " << other.size()
              << ")\n";
    return;
  }
  std::map<long long, int> early;
  std::map<long long, int> late;
  for (std::size_t i = 0; i < shipped.size(); ++i) {
    const long long d = minutesBetween(shipped[i], other[i]);
    // Only differing records are counted. Each goes into the span of the shipped record's UT year,
    // with years up to kLastAlgorithmsYear counted as early. A positive d means the other rule
    // files the phase later.
    if (d == 0) continue;
    (shipped[i].instant.year <= quillmoor::phasegen::kLastAlgorithmsYear ? early : late)[d]++;
  }
  // std::map keeps the differences in ascending order, so a line reads, for example, "12 differ
  // [-1 min: 5]  [+1 min: 7]".
  auto print = [](const char* span, const std::map<long long, int>& hist) {
    int total = 0;
    for (const auto& [d, n] : hist) total += n;
    std::cout << "  " << span << ": " << total << " differ";
    for (const auto& [d, n] : hist)
      std::cout << "  [" << (d > 0 ? "+" : "") << d << " min: " << n << "]";
    std::cout << "\n";
  };
  std::cout << title << " (other minus shipped)\n";
  print("1999-2000", early);
  print("2001-2100", late);
}

}  // namespace

int main(int argc, char** argv) {
  namespace pg = quillmoor::phasegen;
  if (argc != 2) return usage();
  const std::string arg = argv[1];
  try {
    // Every mode starts from the shipped, pinned records. A pinned record that matches no computed
    // record makes this call throw, and the catch below reports it with status 1.
    const std::vector<PhaseRecord> records = pg::computePhaseRecords();
    if (arg == "--compare") {
      using pg::DeltaTRule;
      using pg::Series;
      compare(
          "Other series, same Delta T (Formulae less 64 s for 1999-2000; "
          "Algorithms less the polynomial for 2001-2100)",
          records,
          pg::computePhaseRecordsWith(Series::Formulae, DeltaTRule::Fixed64, Series::Algorithms,
                                      DeltaTRule::PolynomialDecimalYear));
      compare("Formulae less the polynomial Delta T throughout", records,
              pg::computePhaseRecordsWith(Series::Formulae, DeltaTRule::PolynomialDecimalYear,
                                          Series::Formulae, DeltaTRule::PolynomialDecimalYear));
      compare("Polynomial Delta T of the calendar year instead of the decimal year", records,
              pg::computePhaseRecordsWith(Series::Algorithms, DeltaTRule::Fixed64, Series::Formulae,
                                          DeltaTRule::PolynomialCalendarYear));
      // This call is the shipped rule before pinning, so each difference listed here is a pinned
      // record.
      compare("Shipped rule without the pinned records", records,
              pg::computePhaseRecordsWith(Series::Algorithms, DeltaTRule::Fixed64, Series::Formulae,
                                          DeltaTRule::PolynomialDecimalYear));
      int pinned = 0;
      // 1.0 is above any possible margin, which is at most 0.5. The first record therefore always
      // sets closestRecord when any records exist.
      double closest = 1.0;
      const PhaseRecord* closestRecord = nullptr;
      for (const PhaseRecord& r : records) {
        pinned += r.pinned ? 1 : 0;
        // J2000.0 falls at 12h, a whole number of minutes after midnight, so minute boundaries of
        // daysUt × 1440 match the UT minutes. For example, 12.4999 gives a margin of 0.0001.
        const double minutes = r.daysUt * 1440.0;
        const double margin = std::fabs(minutes - std::floor(minutes) - 0.5);
        if (margin < closest) {
          closest = margin;
          closestRecord = &r;
        }
      }
      if (closestRecord != nullptr) {
        std::printf("closest to a half minute: %04d-%02d %s, %.2e min from the rounding boundary\n",
                    closestRecord->instant.year, closestRecord->instant.month,
                    closestRecord->code().c_str(), closest);
      }
      std::cout << "records: " << records.size() << ", pinned: " << pinned << "\n";
      return 0;
    }
    const std::string text = pg::renderTableSource(records);
    if (arg == "--stdout") {
      std::cout << text;
      // Status 1 if writing to standard output failed.
      return std::cout ? 0 : 1;
    }
    // Any other argument starting with '-' is taken as an unknown option, not as a file name.
    if (!arg.empty() && arg[0] == '-') return usage();
    // Binary mode writes the text's newlines unchanged, and trunc replaces an existing file.
    std::ofstream out(arg, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the stream, so a failed final write also shows in the check below.
    out.close();
    if (!out) {
      std::cerr << "phasegen: cannot write " << arg << "\n";
      return 1;
    }
    std::cout << "phasegen: wrote " << records.size() << " records to " << arg << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
