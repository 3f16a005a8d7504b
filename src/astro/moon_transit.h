// The moon's meridian transits of a local day, found by searching the
// moon's azimuth for its passage through north (0/360 degrees) or south
// (180 degrees): a coarse scan every 30 minutes, then a bisection on whole
// minutes. The transits centre the solunar major periods and the shown
// "Transit" of the moon.
#pragma once

#include <array>
#include <string_view>

#include <optional>

#include "astro/moon_position.h"
#include "astro/moon_state.h"
#include "astro/time_text.h"

namespace quillmoor::astro {

// Azimuths of one local day and place at whole minutes 0..1440, filled as
// the searches ask for them. The searches come back to the same minutes
// many times (the coarse scan is repeated by every search of the day), and
// the moon series is by far the dearest part of a search.
class DayAzimuths {
 public:
  // Azimuth in degrees at minute 0..1440 of the local date.
  double At(int minuteOfDay, int year, int month, int day, double zoneHours, double daylightHours,
            double longitude, double latitude);
  // The exact azimuth (bound 0) when it is already known, otherwise the
  // shortened series' estimate, kept for the next search of the day.
  AzimuthEstimate Estimate(int minuteOfDay, int year, int month, int day, double zoneHours,
                           double daylightHours, double longitude, double latitude);

 private:
  struct Key {
    int year = 0, month = 0, day = 0;
    double zoneHours = 0.0, daylightHours = 0.0, longitude = 0.0, latitude = 0.0;
    bool operator==(const Key&) const = default;
  };
  static constexpr int kMinutes = 1441;
  void Select(const Key& key);
  Key key_;
  std::optional<MoonDay> moonDay_;  // for key_; empty until the first sample
  std::array<double, kMinutes> azimuth_{};
  std::array<bool, kMinutes> known_{};
  std::array<AzimuthEstimate, kMinutes> estimate_{};
  std::array<bool, kMinutes> estimated_{};
};

// Everything the day's astronomy leaves for the later steps to read: the
// moon's rise, set and position (MoonState), the transit search's mode flags
// and the last transit results. Owned by whoever computes a day (the
// Solunar Information window); pass the same object to the rise and set,
// the transit search, the day's information and the periods, in that order.
struct SolunarState : MoonState {
  // True: a candidate transit counts only while the moon is up (judged
  // from MoonRiseText and MoonSetText). False: see SeparateFromKnown.
  bool RequireMoonUp = true;
  // With RequireMoonUp false: accept only candidates more than four hours
  // from KnownTransitText (true) or any candidate (false).
  bool SeparateFromKnown = false;
  TimeText KnownTransitText;
  // Results of the last north and south searches ("hh:mm", "- - - -" or
  // empty).
  TimeText NorthTransitText;
  TimeText SouthTransitText;

  DayAzimuths azimuths;
};

// Whether a candidate transit time is acceptable under the state's mode.
// Compares whole hours only; "- - - -" and "00:00" are never acceptable.
bool MoonUpAtHour(const SolunarState& state, std::string_view text);
// The same test for a candidate in the given hour that is neither "00:00"
// nor "- - - -".
bool MoonUpInHour(const SolunarState& state, int hour);

// The whole minute of the day that HoursToText(minute / 60) shows, without
// the text; nothing outside 00:00..24:00, where the text wraps the hour.
std::optional<int> ClockMinute(double minute);

// The moon's azimuth at minute m of the local day, taken at m rounded to a
// whole minute as HoursToText rounds it.
double AzimuthSample(SolunarState& state, double minute, int year, int month, int day,
                     double zoneHours, double daylightHours, double longitude, double latitude);
// The same sample's estimate (DayAzimuths::Estimate).
AzimuthEstimate AzimuthSampleEstimate(SolunarState& state, double minute, int year, int month, int day,
                                      double zoneHours, double daylightHours, double longitude,
                                      double latitude);

// The day's transit: "hh:mm" or "- - - -". Looks for a north passage
// first and, failing that, a south passage. Sets NorthTransitText (and
// SouthTransitText when the south search runs; both are emptied first).
// state.MoonRiseText and state.MoonSetText must hold the same day's
// values (MoonRiseSetTexts first).
TimeText MoonTransitText(SolunarState& state, int year, int month, int day, double zoneHours,
                         double daylightHours, double longitude, double latitude);

// The passage through the target azimuth (always 180): "hh:mm" or
// "- - - -". Sets SouthTransitText.
TimeText SouthTransitSearch(SolunarState& state, double targetAzimuth, int year, int month, int day,
                            double zoneHours, double daylightHours, double longitude,
                            double latitude);

}  // namespace quillmoor::astro
