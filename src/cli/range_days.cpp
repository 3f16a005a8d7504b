#include "cli/range_days.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <thread>
#include <vector>

#include "predict/navigation.h"

namespace quillmoor::cli {
namespace {

// Days per batch: the batch's records are held until written, and every
// batch starts and joins its threads once.
constexpr long long kBatchDays = 256;
// Below this many days a second thread costs more than it saves.
constexpr long long kThreadedMinimum = 16;
constexpr unsigned kMaxThreads = 8;

struct PendingDay {
  predict::CivilDate date;
  const MonthView* month = nullptr;
  DayReport report;
};

unsigned ThreadCount(long long days) {
  if (days < kThreadedMinimum) return 1;
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1U, kMaxThreads);
}

// Each thread takes the next day not yet taken, so a thread the system
// holds back delays the batch by one day at most. Days are independent:
// every day is written by the one thread that took it.
void ComputeTaken(std::vector<PendingDay>& batch, std::atomic<std::size_t>& next,
                  const astro::PeriodSettings& periods, const TimeOfDay& time) {
  for (std::size_t i = next++; i < batch.size(); i = next++) {
    PendingDay& d = batch[i];
    d.report = ComputeDayReport(*d.month, periods, d.date.year, d.date.month, d.date.day, time);
  }
}

}  // namespace

void ForEachDayInOrder(const settings::SettingsStore& store, long long first, long long last,
                       const TimeOfDay& time, const std::function<bool(const DayReport&)>& sink) {
  const astro::PeriodSettings periods = ReadPeriodSettings(store);
  const unsigned threads = ThreadCount(last - first + 1);
  // Month views of the current batch; a deque keeps the addresses stable.
  std::deque<MonthView> months;
  std::vector<PendingDay> batch;

  for (long long start = first; start <= last; start += kBatchDays) {
    const long long end = std::min(last, start + kBatchDays - 1);
    // Keep only the month the last batch ended in: it may go on here.
    while (months.size() > 1) months.pop_front();
    batch.clear();
    for (long long n = start; n <= end; ++n) {
      const predict::CivilDate date = predict::CivilFromDays(n);
      if (months.empty() || months.back().model.year != date.year ||
          months.back().model.monthIndex != date.month - 1) {
        months.push_back(ComputeMonthView(store, date.month - 1, date.year));
      }
      batch.push_back({date, &months.back(), {}});
    }

    std::atomic<std::size_t> next{0};
    std::vector<std::thread> helpers;
    std::vector<std::exception_ptr> failures(threads);
    for (unsigned t = 1; t < threads; ++t) {
      helpers.emplace_back([&, t] {
        try {
          ComputeTaken(batch, next, periods, time);
        } catch (...) {
          failures[t] = std::current_exception();
        }
      });
    }
    try {
      ComputeTaken(batch, next, periods, time);
    } catch (...) {
      failures[0] = std::current_exception();
    }
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& failure : failures) {
      if (failure) std::rethrow_exception(failure);
    }

    for (const PendingDay& d : batch) {
      if (!sink(d.report)) return;
    }
  }
}

}  // namespace quillmoor::cli
