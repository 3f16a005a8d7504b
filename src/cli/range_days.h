// The days of a range computed on all the processor's cores and handed on
// in date order.
#pragma once

#include <functional>

#include "cli/day_report.h"

namespace quillmoor::cli {

// Computes the days from day count `first` to `last` (days since 1 January
// 1970, both included) and calls `sink` with each, in date order, on the
// calling thread; stops early when `sink` returns false. The store is read
// on the calling thread only (it need not be thread-safe); each day is
// computed exactly as DayReporter computes it.
void ForEachDayInOrder(const settings::SettingsStore& store, long long first, long long last,
                       const TimeOfDay& time, const std::function<bool(const DayReport&)>& sink);

}  // namespace quillmoor::cli
