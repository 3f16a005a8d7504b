/*
 * Builds the texts of the Solunar Information window for one day from the sun and moon
 * computations. RefreshSolunarInformation runs on the shared SolunarState in a fixed order. It
 * fills moonrise and moonset first, then the positions, the age, the sun events and the transit
 * search, and last the phase-day corrections that override the age-based description and picture.
 * UpdateLivePositions redoes only the time and the two bodies' positions, leaving the rest of the
 * passed day as it was. The number formats keep the window's rules for sign, zero padding and
 * digit grouping.
 */
#include "astro/solunar_day.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "astro/moon_age.h"
#include "astro/moon_position.h"
#include "astro/moon_rise_set.h"
#include "astro/sun.h"
#include "astro/vector_state.h"

namespace quillmoor::astro {

namespace {

// Converts state.MoonDistanceRadii, given in Earth radii, to the kilometres shown.
constexpr double kKmPerEarthRadius = 6378.0;
// Highest picture index the moon's age selects; larger ages show this last picture.
constexpr int kLastPicture = 28;

// Two decimals with at least `intDigits` integer digits. A value that shows
// as zero carries no minus sign.
std::string FixedTwo(double value, int intDigits) {
  // Only decides the sign; snprintf rounds the digits itself. Example: -0.004 rounds to 0.00, so
  // it shows 0.00 and not -0.00.
  const double shown = std::round(std::fabs(value) * 100.0) / 100.0;
  const bool negative = value < 0.0 && shown != 0.0;
  char buf[64];
  // The width counts the integer digits, the point and two decimals, and the 0 flag pads with
  // zeros: -3.2 with intDigits 2 prints 03.20 and becomes -03.20.
  std::snprintf(buf, sizeof buf, "%0*.2f", intDigits + 3, std::fabs(value));
  std::string text;
  if (negative) text.push_back('-');
  text.append(buf);
  return text;
}

// The number a shown text stands for, as the compass point reads it back.
double ReadBack(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string TwoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

// Day first and unpadded, so day 5 of month 3 starts with 5/3/.
std::string DateForMoonAge(const SolunarInput& in) {
  return std::to_string(in.day) + "/" + std::to_string(in.month) + "/" + std::to_string(in.year);
}

void FillLivePositions(SolunarState& state, const SolunarInput& in, SolunarDay& out) {
  // Every position update puts the transit search back in its moon-up mode, whatever mode the
  // state held before.
  state.RequireMoonUp = true;
  const double hour = in.hour;
  const double minute = in.minute;
  const double second = in.second;

  const SunHorizontalPosition sun = SunHorizontal(in.latitude, in.longitude, in.year, in.month, in.day,
                                                  hour, minute, second, in.zoneHours, in.daylightHours);
  out.AzimthTxt = FormatDegrees(sun.azimuth);
  out.AltitudTxt = FormatDegrees(sun.elevation);
  // The compass point reads back the rounded, shown text rather than the raw azimuth, so the
  // direction follows the number on screen.
  out.SunAziDirTxt = std::string(CompassPoint(ReadBack(out.AzimthTxt)));

  // Leaves in state the moon altitude and azimuth read on the next lines.
  MoonPosition(state, hour, minute, second, in.year, in.month, in.day, in.zoneHours, in.daylightHours,
               in.longitude, in.latitude);
  out.MoonAltTxt = FormatDegreesTwoDigits(state.MoonAltitude);
  out.MoonAziTxt = FormatDegreesTwoDigits(state.MoonAzimuth);
  out.MoonAziDirTxt = std::string(CompassPoint(ReadBack(out.MoonAziTxt)));

  out.TimeTxt = TwoDigits(in.hour) + ":" + TwoDigits(in.minute) + ":" + TwoDigits(in.second);
}

// The principal-phase days of the month list are more exact than the
// age's mean lunation: they override the picture and the description on
// and around those days. Later slots win where two apply.
void CorrectForPhaseDays(const SolunarInput& in, SolunarDay& out) {
  const bool north = in.hemisphere == 'N';
  const int d = in.day;
  // Each slot is checked in turn, so a day next to two phase days keeps the later slot's text.
  for (const PhaseDay& slot : in.phases) {
    const int p = slot.day;
    if (slot.name == "New Moon") {
      // Only the exact phase day changes the picture; the days just before and after change the
      // description alone.
      if (d == p) {
        out.CurrentPhase = 0;
        out.MoonDescTxt = "New";
      } else if (d == p - 1) {
        out.MoonDescTxt = "Waning Crescent";
      } else if (d == p + 1) {
        out.MoonDescTxt = "Waxing Crescent";
      }
    } else if (slot.name == "First Quarter") {
      if (d == p) {
        out.MoonDescTxt = "First Quarter";
        // The quarter pictures swap between hemispheres: 7 in the north is 22 in the south, and
        // Last Quarter does the reverse.
        out.CurrentPhase = north ? 7 : 22;
      } else if (d == p + 1) {
        out.MoonDescTxt = "Waxing Gibbous";
      } else if (d == p - 1) {
        out.MoonDescTxt = "Waxing Crescent";
      }
      // Runs whatever the day is: at age 1 a New description, from the age or an earlier slot,
      // becomes Waxing Crescent.
      if (in.moonAge == 1 && out.MoonDescTxt == "New") out.MoonDescTxt = "Waxing Crescent";
    } else if (slot.name == "Full Moon") {
      if (d == p) {
        out.CurrentPhase = 14;
        out.MoonDescTxt = "Full";
      } else if (d == p - 1) {
        out.MoonDescTxt = "Waxing Gibbous";
      } else if (d == p + 1) {
        out.MoonDescTxt = "Waning Gibbous";
      }
    } else if (slot.name == "Last Quarter") {
      if (d == p) {
        out.MoonDescTxt = "Last Quarter";
        out.CurrentPhase = north ? 22 : 7;
      } else if (d == p - 1) {
        out.MoonDescTxt = "Waning Gibbous";
      } else if (d == p + 1) {
        out.MoonDescTxt = "Waning Crescent";
      }
    }
  }
}

}  // namespace

std::string FormatDegrees(double value) { return FixedTwo(value, 1); }
std::string FormatDegreesTwoDigits(double value) { return FixedTwo(value, 2); }

std::string FormatMoonAge(int age) {
  std::string text = "Age ";
  // Singular for every age below 2, so 0 also reads Age 0 day.
  text.append(std::to_string(age)).append(age < 2 ? " day" : " days");
  return text;
}

std::string FormatDistanceKm(double kilometres) {
  // Rounded to whole kilometres, padded to six digits and grouped by three from the right:
  // 381795.4 gives 381,795 kms, 1234 gives 001,234 kms, 1234567 gives 1,234,567 kms.
  const long long km = std::llround(kilometres);
  std::string digits = std::to_string(km < 0 ? -km : km);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  std::string text;
  if (km < 0) text.push_back('-');
  text.append(grouped).append(" kms");
  return text;
}

std::string FormatSelectedDate(int year, int month, int day) {
  // A month outside 1..12 gets an empty name instead of an index outside the table.
  const char* name = month >= 1 && month <= 12 ? kMonthAbbreviations[static_cast<std::size_t>(month - 1)] : "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d %s %04d", day, name, year);
  return buf;
}

SolunarDay RefreshSolunarInformation(SolunarState& state, const SolunarInput& in) {
  ClearUpperVectorState();
  SolunarDay out;
  state.RequireMoonUp = true;

  // Rise and set first: the transit search below judges "moon up" by them.
  MoonRiseSetTexts(state, in.day, in.month, in.year, in.zoneHours, in.daylightHours, in.longitude,
                   in.latitude);
  out.MoonRiseTxt = state.MoonRiseText;
  out.MoonSetTxt = state.MoonSetText;

  FillLivePositions(state, in, out);
  out.SelectTxt = FormatSelectedDate(in.year, in.month, in.day);

  // A failure only records its message; the remaining fields are still filled, but the distance
  // below is then skipped.
  const MoonAgeResult age = MoonAgeDays(state, DateForMoonAge(in));
  if (age.status != MoonAgeStatus::Ok) out.ErrorText = age.errorText;

  const SunEvents sun = SunEventTexts(in.day, in.month, in.year, in.zoneHours, in.daylightHours,
                                      in.longitude, in.latitude);
  out.SunRiseTxt = sun.sunrise;
  // Solar noon is shown only when the sunrise text holds a time; otherwise the transit field gets
  // the no-event marker too.
  out.SunTransitTxt = HoldsTime(out.SunRiseTxt)
                          ? SolarNoonText(in.latitude, in.longitude, in.year, in.month, in.day,
                                          in.zoneHours, in.daylightHours)
                          : TimeText(kMoonNoEvent);

  // The search runs when at least one of rise or set holds a time, since its moon-up test is
  // judged from them.
  if (HoldsTime(out.MoonRiseTxt) || HoldsTime(out.MoonSetTxt)) {
    out.MoonTransitTxt = MoonTransitText(state, in.year, in.month, in.day, in.zoneHours,
                                         in.daylightHours, in.longitude, in.latitude);
  } else {
    out.MoonTransitTxt = kMoonNoEvent;
    // No search today: the periods must not pick up the transits an
    // earlier day left behind.
    state.NorthTransitText.clear();
    state.SouthTransitText.clear();
  }

  out.SunSetTxt = sun.sunset;
  out.SunRiseCivilTxt = sun.civilBegin;
  out.SunSetCivilTxt = sun.civilEnd;
  out.SunRiseNautTxt = sun.nauticalBegin;
  out.SunSetNautTxt = sun.nauticalEnd;
  out.SunRiseAstroTxt = sun.astronomicalBegin;
  out.SunSetAstroTxt = sun.astronomicalEnd;

  out.MoonAgeTxt = FormatMoonAge(in.moonAge);
  out.MoonDescTxt = std::string(MoonPhaseName(in.moonAge - 1));

  // Clamps the age to 1..28, and the south mirrors it as 29 minus that. Example: age 0 shows
  // picture 1 in the north and 28 in the south; age 30 shows 28 and 1.
  const int limited = in.moonAge < kLastPicture ? in.moonAge : kLastPicture;
  const int picture = limited > 0 ? limited : 1;
  out.CurrentPhase = in.hemisphere == 'N' ? picture : 29 - picture;

  // Without an age there is no distance of this day to show.
  if (out.ErrorText.empty()) {
    out.MoonDistTxt = FormatDistanceKm(state.MoonDistanceRadii * kKmPerEarthRadius);
  }

  // Runs last so the phase days override both the age-based description and the picture set above.
  CorrectForPhaseDays(in, out);
  return out;
}

// Only the live fields of day are rewritten; its other texts stay from the last refresh.
void UpdateLivePositions(SolunarState& state, const SolunarInput& input, SolunarDay& day) {
  ClearUpperVectorState();
  FillLivePositions(state, input, day);
}

}  // namespace quillmoor::astro
