#include "astro/moon_transit.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "astro/moon_position.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {

namespace {

// Azimuth of an empty first crossing pair's L side.
constexpr double kNoAzimuth = 99999.0;
constexpr int kSampleCount = 49;  // every 30 minutes from 00:00 to 24:00
constexpr int kLastIteration = 15;

// First two characters read as a number, as the hour comparisons want it.
int HourOf(std::string_view text) {
  int value = 0;
  for (std::size_t i = 0; i < 2 && i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsMoonMarker(std::string_view text) {
  return text == kMoonNoEvent || text == kMoonAlwaysAbove || text == kMoonAlwaysBelow;
}

struct Sample {
  double minute = 0.0;
  double azimuth = 0.0;
};

struct CrossingPair {
  Sample low;   // L side
  Sample high;  // H side
};

// Where a transit found exactly at the start of the day is shown instead.
TimeText NotMidnight(TimeText text) {
  if (text == kStartOfDay) return TimeText(kFirstMinute);
  return text;
}

TimeText MinuteText(double minute) { return HoursToText(minute / 60.0); }

// The day and place every sample of one search is taken for.
struct SearchDay {
  int year, month, day;
  double zoneHours, daylightHours, longitude, latitude;
};

class Sampler {
 public:
  Sampler(SolunarState& state, const SearchDay& d) : state_(state), d_(d) {}
  double operator()(double minute) {
    return AzimuthSample(state_, minute, d_.year, d_.month, d_.day, d_.zoneHours, d_.daylightHours,
                         d_.longitude, d_.latitude);
  }
  AzimuthEstimate Estimate(double minute) {
    return AzimuthSampleEstimate(state_, minute, d_.year, d_.month, d_.day, d_.zoneHours, d_.daylightHours,
                                 d_.longitude, d_.latitude);
  }

 private:
  SolunarState& state_;
  const SearchDay& d_;
};

struct CoarseSample {
  double minute = 0.0;
  AzimuthEstimate estimate;
};

// Samples m1..m49 of the local day, as estimates: most neighbouring pairs
// are nowhere near a crossing, and the estimate tells so for a quarter of
// the work. A pair it cannot rule out is sampled exactly.
std::array<CoarseSample, kSampleCount> CoarseScan(Sampler& sample) {
  std::array<CoarseSample, kSampleCount> samples{};
  for (int k = 0; k < kSampleCount; ++k) {
    const double m = 30.0 * k;
    samples[static_cast<std::size_t>(k)] = {m, sample.Estimate(m)};
  }
  return samples;
}

// Whether the exact azimuth lies in [azimuth - bound, azimuth + bound]
// without wrapping through north.
bool ClearOfNorth(const AzimuthEstimate& e) {
  return e.azimuth - e.bound > 0.0 && e.azimuth + e.bound < 360.0;
}

// The coarse scan's crossings: the first becomes pair 1 and every later
// one overwrites pair 2. `crossing` gives the pair of two neighbouring
// exact samples when they cross, nothing otherwise; `mayCross` says, from
// their estimates, whether they can cross at all (it must never say no
// for a pair that crosses). Only crossings whose later sample the moon-up
// test accepts count.
struct Crossings {
  CrossingPair first{{0.0, kNoAzimuth}, {0.0, 0.0}};
  CrossingPair second{{0.0, 0.0}, {0.0, 0.0}};
};

template <typename MayCross, typename CrossingTest>
Crossings FindCrossings(const SolunarState& state, Sampler& sample,
                        const std::array<CoarseSample, kSampleCount>& samples, MayCross mayCross,
                        CrossingTest crossing) {
  Crossings found;
  bool haveFirst = false;
  for (std::size_t k = 1; k < samples.size(); ++k) {
    // The samples lie on the half hours 00:30..24:00: the clock minute is
    // always there and never the start of the day, so the hour alone tells.
    const std::optional<int> clock = ClockMinute(samples[k].minute);
    const bool up = clock && *clock != 0 ? MoonUpInHour(state, *clock / 60)
                                         : MoonUpAtHour(state, MinuteText(samples[k].minute));
    if (!up) continue;
    if (!mayCross(samples[k - 1].estimate, samples[k].estimate)) continue;
    const Sample before{samples[k - 1].minute, sample(samples[k - 1].minute)};
    const Sample after{samples[k].minute, sample(samples[k].minute)};
    const std::optional<CrossingPair> pair = crossing(before, after);
    if (!pair) continue;
    (haveFirst ? found.second : found.first) = *pair;
    haveFirst = true;
  }
  return found;
}

struct PassResult {
  TimeText text;
  bool stopSearch = false;  // the pass forbids the second pass
};

// A pass is worth running as a second pass only when its pair was filled.
bool PairEmpty(const CrossingPair& pair) { return pair.high.minute == 0.0 && pair.high.azimuth == 0.0; }

// Bisection towards north from one crossing pair. `low` and `high` seed the
// tracked smallest and largest azimuths.
PassResult NorthPass(Sampler& sample, Sample low, Sample high, double smallest, double largest) {
  for (int j = 0;;) {
    if (low.azimuth != kNoAzimuth && (low.azimuth <= 0.0 || low.azimuth >= 360.0)) {
      return {NotMidnight(MinuteText(low.minute)), false};
    }
    if (high.azimuth < 0.0 || high.azimuth >= 360.0) return {MinuteText(high.minute), false};

    const double mid = (low.minute + high.minute) / 2.0;
    const double a = sample(mid);
    if (a <= 0.0 || a >= 360.0) return {NotMidnight(MinuteText(mid)), false};

    // L follows the sample just past north on the small-azimuth side, H the
    // one just before it on the large-azimuth side, whichever way the moon
    // moves.
    const std::array<double, 3> minutes{low.minute, RoundHalfEven(mid), high.minute};
    for (const double m : minutes) {
      const double az = sample(m);
      if (az < smallest) {
        low = {m, az};
        smallest = az;
      }
      if (az > largest) {
        high = {m, az};
        largest = az;
      }
    }

    ++j;
    if (j > kLastIteration) {
      if (a < 10.0 || a > 250.0) return {MinuteText(mid), false};
      return {TimeText(kMoonNoEvent), true};
    }
  }
}

PassResult SouthPass(Sampler& sample, double target, Sample low, Sample high) {
  for (int j = 0;;) {
    if (low.azimuth >= target - 1.0 && low.azimuth <= target + 1.0) {
      return {MinuteText(low.minute), false};
    }
    const double mid = (low.minute + high.minute) / 2.0;
    const double a = sample(mid);
    if (a > target - 6.0 && a < target + 6.0) return {NotMidnight(MinuteText(mid)), false};

    const std::array<double, 3> minutes{low.minute, RoundHalfEven(mid), high.minute};
    double lastAzimuth = 0.0;
    for (const double m : minutes) {
      const double az = sample(m);
      lastAzimuth = az;
      if (az <= target && az > low.azimuth) {
        low = {m, az};
      } else if (az >= target && az < high.azimuth) {
        high = {m, az};
      }
    }

    ++j;
    if (j > kLastIteration) {
      if (lastAzimuth > target - 15.0 && lastAzimuth < target + 15.0 && sample(mid) < 200.0) {
        return {MinuteText(mid), true};
      }
      return {TimeText(kMoonNoEvent), false};
    }
  }
}

}  // namespace

void DayAzimuths::Select(const Key& key) {
  if (moonDay_ && key == key_) return;
  key_ = key;
  moonDay_.emplace(key.year, key.month, key.day, key.zoneHours, key.daylightHours, key.longitude, key.latitude);
  known_.fill(false);
  estimated_.fill(false);
}

double DayAzimuths::At(int minuteOfDay, int year, int month, int day, double zoneHours,
                       double daylightHours, double longitude, double latitude) {
  Select({year, month, day, zoneHours, daylightHours, longitude, latitude});
  const auto compute = [&] { return moonDay_->Horizontal(minuteOfDay / 60, minuteOfDay % 60, 0.0).azimuth; };
  if (minuteOfDay < 0 || minuteOfDay >= kMinutes) return compute();
  const auto i = static_cast<std::size_t>(minuteOfDay);
  if (!known_[i]) {
    azimuth_[i] = compute();
    known_[i] = true;
  }
  return azimuth_[i];
}

AzimuthEstimate DayAzimuths::Estimate(int minuteOfDay, int year, int month, int day, double zoneHours,
                                      double daylightHours, double longitude, double latitude) {
  Select({year, month, day, zoneHours, daylightHours, longitude, latitude});
  const auto compute = [&] { return moonDay_->EstimateAzimuth(minuteOfDay / 60, minuteOfDay % 60, 0.0); };
  if (minuteOfDay < 0 || minuteOfDay >= kMinutes) return compute();
  const auto i = static_cast<std::size_t>(minuteOfDay);
  if (known_[i]) return {azimuth_[i], 0.0};
  if (!estimated_[i]) {
    estimate_[i] = compute();
    estimated_[i] = true;
  }
  return estimate_[i];
}

bool MoonUpAtHour(const SolunarState& state, std::string_view text) {
  if (text == kMoonNoEvent || text == kStartOfDay) return false;
  return MoonUpInHour(state, HourOf(text));
}

bool MoonUpInHour(const SolunarState& state, int hour) {
  int rise = HourOf(state.MoonRiseText);
  if (IsMoonMarker(state.MoonRiseText)) {
    rise = 0;
  } else if (state.MoonRiseText == kStartOfDay) {
    rise = 24;
  }
  int set = HourOf(state.MoonSetText);
  if (IsMoonMarker(state.MoonSetText)) {
    set = 99;
  } else if (state.MoonSetText == kStartOfDay) {
    set = 24;
  }

  if (!state.RequireMoonUp) {
    if (!state.SeparateFromKnown) return true;
    return std::abs(hour - HourOf(state.KnownTransitText)) > 4;
  }
  // Strict: a candidate in the hour of moonrise or moonset is rejected.
  if (rise < hour && hour < set) return true;
  return set < rise && (hour > rise || hour < set);
}

std::optional<int> ClockMinute(double minute) {
  // The arithmetic of HoursToText, stopping short of the text.
  const double hours = minute / 60.0;
  double hh = std::floor(hours);
  double mm = RoundHalfEven((hours - hh) * 60.0);
  if (mm == 60.0) {
    mm = 0.0;
    hh += 1.0;
  }
  // Only where the text shows the clock as it is (00:00..24:00); elsewhere
  // the caller goes through the text and its wrapping.
  if (!(hh >= 0.0 && hh <= 24.0 && mm >= 0.0 && mm <= 59.0) || (hh == 24.0 && mm > 0.0)) {
    return std::nullopt;
  }
  return static_cast<int>(hh) * 60 + static_cast<int>(mm);
}

namespace {

// Every sample is taken at the whole minute its clock text shows.
int SampleMinuteOfDay(double minute) {
  if (const std::optional<int> clock = ClockMinute(minute)) return *clock;
  const TimeText t = MinuteText(minute);
  return HourOf(t) * 60 + HourOf(std::string_view(t).substr(3));
}

}  // namespace

double AzimuthSample(SolunarState& state, double minute, int year, int month, int day,
                     double zoneHours, double daylightHours, double longitude, double latitude) {
  return state.azimuths.At(SampleMinuteOfDay(minute), year, month, day, zoneHours, daylightHours, longitude,
                           latitude);
}

AzimuthEstimate AzimuthSampleEstimate(SolunarState& state, double minute, int year, int month, int day,
                                      double zoneHours, double daylightHours, double longitude,
                                      double latitude) {
  return state.azimuths.Estimate(SampleMinuteOfDay(minute), year, month, day, zoneHours, daylightHours,
                                 longitude, latitude);
}

TimeText SouthTransitSearch(SolunarState& state, double targetAzimuth, int year, int month, int day,
                            double zoneHours, double daylightHours, double longitude,
                            double latitude) {
  state.SouthTransitText.clear();
  const SearchDay d{year, month, day, zoneHours, daylightHours, longitude, latitude};
  Sampler sample(state, d);
  const auto samples = CoarseScan(sample);

  const auto mayCross = [targetAzimuth](const AzimuthEstimate& before, const AzimuthEstimate& after) {
    if (!ClearOfNorth(before) || !ClearOfNorth(after)) return true;
    if (std::abs(targetAzimuth - after.azimuth) - after.bound > 100.0) return false;
    const bool bothBelow = before.azimuth + before.bound < targetAzimuth && after.azimuth + after.bound < targetAzimuth;
    const bool bothAbove = before.azimuth - before.bound > targetAzimuth && after.azimuth - after.bound > targetAzimuth;
    return !bothBelow && !bothAbove;
  };
  const auto [first, second] = FindCrossings(
      state, sample, samples, mayCross,
      [targetAzimuth](const Sample& before, const Sample& after) -> std::optional<CrossingPair> {
        if (std::abs(targetAzimuth - after.azimuth) > 100.0) return std::nullopt;
        const bool between = (before.azimuth <= targetAzimuth && targetAzimuth <= after.azimuth) ||
                             (after.azimuth <= targetAzimuth && targetAzimuth <= before.azimuth);
        if (!between) return std::nullopt;
        // The sample with the smaller azimuth is the L side.
        return before.azimuth <= after.azimuth ? CrossingPair{before, after} : CrossingPair{after, before};
      });

  PassResult pass = SouthPass(sample, targetAzimuth, first.low, first.high);
  state.SouthTransitText = pass.text;
  if (MoonUpAtHour(state, pass.text)) return pass.text;
  if (pass.stopSearch || !HoldsTime(pass.text) || PairEmpty(second)) return pass.text;

  pass = SouthPass(sample, targetAzimuth, second.low, second.high);
  state.SouthTransitText = pass.text;
  return pass.text;
}

TimeText MoonTransitText(SolunarState& state, int year, int month, int day, double zoneHours,
                         double daylightHours, double longitude, double latitude) {
  state.NorthTransitText.clear();
  state.SouthTransitText.clear();
  const SearchDay d{year, month, day, zoneHours, daylightHours, longitude, latitude};
  Sampler sample(state, d);
  const auto samples = CoarseScan(sample);

  const auto mayCross = [](const AzimuthEstimate& before, const AzimuthEstimate& after) {
    if (!ClearOfNorth(before) || !ClearOfNorth(after)) return true;
    return std::abs(after.azimuth - before.azimuth) + before.bound + after.bound >= 200.0;
  };
  const auto [first, second] = FindCrossings(
      state, sample, samples, mayCross,
      [](const Sample& before, const Sample& after) -> std::optional<CrossingPair> {
        // A jump of 200 degrees or more between samples is the wrap through
        // north.
        if (std::abs(after.azimuth - before.azimuth) < 200.0) return std::nullopt;
        return CrossingPair{before, after};
      });

  PassResult pass = NorthPass(sample, first.low, first.high, first.low.azimuth, first.high.azimuth);
  state.NorthTransitText = pass.text;
  if (MoonUpAtHour(state, pass.text)) return pass.text;

  if (!pass.stopSearch && HoldsTime(pass.text) && !PairEmpty(second)) {
    pass = NorthPass(sample, second.low, second.high, kNoAzimuth, 0.0);
    state.NorthTransitText = pass.text;
    if (MoonUpAtHour(state, pass.text)) return pass.text;
  }

  const TimeText south = SouthTransitSearch(state, 180.0, year, month, day, zoneHours, daylightHours,
                                            longitude, latitude);
  if (MoonUpAtHour(state, south)) return south;
  return TimeText(kMoonNoEvent);
}

}  // namespace quillmoor::astro
