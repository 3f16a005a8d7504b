/*
 * Tests RefreshSolunarInformation, which fills a SolunarDay of display texts (sun and moon times,
 * positions, age, description, phase picture, distance) from a SolunarInput and a SolunarState.
 * UpdateLivePositions then refreshes the time and position texts on later clock ticks. The state
 * carries north and south transit texts and search flags between calls, so the tests check that a
 * refresh clears what an earlier day left and that repeating a day gives the same texts. The
 * degree, age, distance and date formatters are checked on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "astro/moon_age.h"
#include "astro/moon_position.h"
#include "astro/solunar_day.h"
#include "astro/sun.h"

namespace quillmoor::astro {
namespace {

// A Sydney place and zone at noon; moonAge, phases and the other inputs keep their defaults unless
// a test sets them.
SolunarInput Sydney(int year, int month, int day) {
  SolunarInput in;
  in.year = year;
  in.month = month;
  in.day = day;
  in.latitude = -33.8667;
  in.longitude = 151.2167;
  in.hemisphere = 'S';
  in.zoneHours = 10.0;
  in.hour = 12;
  return in;
}

// Gathers every text named in kSolunarDayTexts through its member pointer, plus the phase picture
// and the error text, so whole days can be compared as one vector.
std::vector<std::pair<const char*, std::string>> Fields(const SolunarDay& d) {
  std::vector<std::pair<const char*, std::string>> fields;
  for (const auto& [control, text] : kSolunarDayTexts) fields.emplace_back(control, d.*text);
  fields.emplace_back("CurrentPhase", std::to_string(d.CurrentPhase));
  fields.emplace_back("ErrorText", d.ErrorText);
  return fields;
}

TEST(RefreshSolunarInformation, SydneyMidwinterDay) {
  SolunarInput in = Sydney(2024, 6, 21);
  in.moonAge = 15;
  // The month's list has the Full Moon on the 22nd.
  in.phases = {{{"New Moon", 6}, {"First Quarter", 14}, {"Full Moon", 22}, {"Last Quarter", 28},
                {"New Moon > Month", 6}}};
  SolunarState state;
  const SolunarDay d = RefreshSolunarInformation(state, in);

  const std::vector<std::pair<const char*, std::string>> expected = {
      {"SelectTxt", "21 Jun 2024"}, {"TimeTxt", "12:00:00"},
      {"SunRiseTxt", "07:00"},      {"SunSetTxt", "16:54"},
      {"SunRiseCivilTxt", "06:32"}, {"SunSetCivilTxt", "17:22"},
      {"SunRiseNautTxt", "06:01"},  {"SunSetNautTxt", "17:53"},
      {"SunRiseAstroTxt", "05:31"}, {"SunSetAstroTxt", "18:23"},
      {"SunTransitTxt", "11:56"},   {"SunAziDirTxt", "N"},
      {"MoonRiseTxt", "15:50"},     {"MoonSetTxt", "06:08"},
      {"MoonTransitTxt", "23:30"},  {"MoonAgeTxt", "Age 15 days"},
      // Age 15 alone reads Waning Gibbous; the day before the Full Moon
      // reads Waxing Gibbous.
      {"MoonDescTxt", "Waxing Gibbous"},
      {"CurrentPhase", "14"},  // 29 - 15 in the southern hemisphere
      {"MoonDistTxt", "381,795 kms"}, {"ErrorText", ""}};
  const auto actual = Fields(d);
  // Each expected name must be found among the fields, so a name missing from kSolunarDayTexts
  // fails the seen check instead of passing unchecked.
  for (const auto& [name, value] : expected) {
    bool seen = false;
    for (const auto& [field, text] : actual) {
      if (std::string(field) == name) {
        EXPECT_EQ(text, value) << name;
        seen = true;
      }
    }
    EXPECT_TRUE(seen) << name;
  }

  // Positions at 12:00:00, as shown and as read back for the direction.
  EXPECT_EQ(d.AzimthTxt, "359.17");
  EXPECT_EQ(d.AltitudTxt, "32.72");
  // The moon's position at the same noon, computed again, gives the reference for the shown texts.
  const MoonHorizontalPosition moon = MoonHorizontal(12, 0, 0, 2024, 6, 21, 10.0, 0.0, 151.2167, -33.8667);
  ASSERT_LT(moon.altitude, -10.0);  // set at 06:08, rises at 15:50
  // The moon is below the horizon here, so its two-digit altitude text keeps its leading minus.
  EXPECT_EQ(d.MoonAltTxt, FormatDegreesTwoDigits(moon.altitude));
  EXPECT_EQ(d.MoonAltTxt[0], '-');
  EXPECT_EQ(d.MoonAziTxt, FormatDegreesTwoDigits(moon.azimuth));
  EXPECT_EQ(d.MoonAziDirTxt, CompassPoint(std::stod(d.MoonAziTxt)));
}

TEST(RefreshSolunarInformation, MarkersForPolarDaysAndNights) {
  struct Case {
    const char* label;
    double latitude, longitude;
    int year, month, day;
    const char* sunrise;
    const char* sunTransit;
    const char* moonrise;
    const char* moonset;
    const char* moonTransit;
  };
  // A null expectation leaves that part unchecked. In these cases "****" means above all day,
  // "____" means below all day and "- - - -" means no transit; the sunrise marker has a leading
  // blank.
  const Case cases[] = {
      {"midnight sun", 69.6, 18.9, 2024, 6, 21, " ****", "- - - -", nullptr, nullptr, nullptr},
      {"moon below all day", 80.0, 0.0, 2024, 1, 5, nullptr, nullptr, "____", "____", "- - - -"},
      {"moon above all day", 80.0, 0.0, 2024, 1, 21, nullptr, nullptr, "****", "****", "- - - -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SolunarInput in;
    in.year = c.year;
    in.month = c.month;
    in.day = c.day;
    in.latitude = c.latitude;
    in.longitude = c.longitude;
    SolunarState state;
    state.NorthTransitText = "10:00";  // left by an earlier day
    state.SouthTransitText = "22:00";
    const SolunarDay d = RefreshSolunarInformation(state, in);
    if (c.sunrise) {
      EXPECT_EQ(d.SunRiseTxt, c.sunrise);
      EXPECT_EQ(d.SunTransitTxt, c.sunTransit);
    }
    if (c.moonrise) {
      EXPECT_EQ(d.MoonRiseTxt, c.moonrise);
      EXPECT_EQ(d.MoonSetTxt, c.moonset);
      EXPECT_EQ(d.MoonTransitTxt, c.moonTransit);
      // Nothing of the earlier day survives for the periods to read.
      EXPECT_EQ(state.NorthTransitText, "");
      EXPECT_EQ(state.SouthTransitText, "");
    }
  }
}

TEST(RefreshSolunarInformation, PictureAndDescriptionFromAgeAndPhaseDays) {
  // A phase day on the selected day decides both picture and description. A phase day one day
  // either side gives the crescent or gibbous on that side; otherwise the age alone decides. A
  // southern picture mirrors the northern one, so age 5 south gives 29 - 5 = 24. Entries marked >
  // Month are skipped, and when two slots apply, the later one wins.
  struct Case {
    const char* label;
    int moonAge;
    char hemisphere;
    std::array<PhaseDay, 5> phases;
    int picture;
    const char* description;
  };
  // The selected day is the 10th throughout.
  const Case cases[] = {
      {"age 0 north", 0, 'N', {}, 1, ""},
      {"age 0 south", 0, 'S', {}, 28, ""},
      {"age 1 reads New", 1, 'N', {}, 1, "New"},
      {"age 5 south", 5, 'S', {}, 24, "Waxing Crescent"},
      {"age 30 north", 30, 'N', {}, 28, "Waning Crescent"},
      {"age 31 south", 31, 'S', {}, 1, ""},
      {"Full Moon day", 3, 'N', {{{"Full Moon", 10}}}, 14, "Full"},
      {"New Moon day", 20, 'S', {{{"Last Quarter", 2}, {"New Moon", 10}}}, 0, "New"},
      {"First Quarter day north", 8, 'N', {{{"First Quarter", 10}}}, 7, "First Quarter"},
      {"First Quarter day south", 8, 'S', {{{"First Quarter", 10}}}, 22, "First Quarter"},
      {"Last Quarter day north", 22, 'N', {{{"Last Quarter", 10}}}, 22, "Last Quarter"},
      {"Last Quarter day south", 22, 'S', {{{"Last Quarter", 10}}}, 7, "Last Quarter"},
      {"day before New Moon", 28, 'N', {{{"New Moon", 11}}}, 28, "Waning Crescent"},
      {"day after New Moon", 1, 'N', {{{"New Moon", 9}}}, 1, "Waxing Crescent"},
      {"day before First Quarter", 6, 'N', {{{"First Quarter", 11}}}, 6, "Waxing Crescent"},
      {"day after First Quarter", 8, 'N', {{{"First Quarter", 9}}}, 8, "Waxing Gibbous"},
      {"day before Full Moon", 15, 'N', {{{"Full Moon", 11}}}, 15, "Waxing Gibbous"},
      {"day after Full Moon", 14, 'N', {{{"Full Moon", 9}}}, 14, "Waning Gibbous"},
      {"day before Last Quarter", 20, 'N', {{{"Last Quarter", 11}}}, 20, "Waning Gibbous"},
      {"day after Last Quarter", 21, 'N', {{{"Last Quarter", 9}}}, 21, "Waning Crescent"},
      {"age 1 with a First Quarter in the list", 1, 'N', {{{"New Moon", 3}, {"First Quarter", 17}}}, 1,
       "Waxing Crescent"},
      {"later slot wins", 7, 'N', {{{"New Moon", 11}, {"First Quarter", 9}}}, 7, "Waxing Gibbous"},
      {"next month's phase ignored", 3, 'N', {{{"Full Moon > Month", 10}}}, 3, "Waxing Crescent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SolunarInput in = Sydney(2024, 3, 10);
    in.moonAge = c.moonAge;
    in.hemisphere = c.hemisphere;
    in.phases = c.phases;
    SolunarState state;
    const SolunarDay d = RefreshSolunarInformation(state, in);
    EXPECT_EQ(d.CurrentPhase, c.picture);
    EXPECT_EQ(d.MoonDescTxt, c.description);
  }
}

TEST(RefreshSolunarInformation, SameDayTwiceGivesIdenticalTexts) {
  SolunarState state;
  // The second day runs on whatever state the first one left, so both sameness and carry-over
  // between days are covered.
  for (const SolunarInput& in : {Sydney(2024, 6, 22), Sydney(2024, 6, 25)}) {
    const auto first = Fields(RefreshSolunarInformation(state, in));
    const TimeText north = state.NorthTransitText;
    const TimeText south = state.SouthTransitText;
    const auto second = Fields(RefreshSolunarInformation(state, in));
    EXPECT_EQ(first, second);
    EXPECT_EQ(state.NorthTransitText, north);
    EXPECT_EQ(state.SouthTransitText, south);
  }
}

TEST(RefreshSolunarInformation, DateThatIsNoCalendarDateIsReported) {
  SolunarState state;
  // Day 31 does not exist in that month, so the error text is set and the distance text stays
  // empty.
  const SolunarDay d = RefreshSolunarInformation(state, Sydney(2024, 6, 31));
  EXPECT_EQ(d.ErrorText, kInvalidDateMessage);
  EXPECT_EQ(d.MoonDistTxt, "");
}

TEST(UpdateLivePositions, FixedTimeOfDayOnEveryTick) {
  SolunarInput in = Sydney(2024, 6, 21);
  in.hour = 6;
  in.minute = 30;
  in.second = 0;
  SolunarState state;
  SolunarDay d = RefreshSolunarInformation(state, in);
  const auto refreshed = Fields(d);
  state.RequireMoonUp = false;  // as the periods search may leave it mid-way

  for (int tick = 0; tick < 3; ++tick) {
    // Each tick with unchanged input must leave every text as the refresh left it and must set
    // RequireMoonUp back to true.
    UpdateLivePositions(state, in, d);
    EXPECT_EQ(Fields(d), refreshed);
    EXPECT_EQ(d.TimeTxt, "06:30:00");
    EXPECT_TRUE(state.RequireMoonUp);
  }
  // The sun texts give this position at 06:30:00 as degrees with two decimals.
  const SunHorizontalPosition sun = SunHorizontal(-33.8667, 151.2167, 2024, 6, 21, 6, 30, 0, 10.0, 0.0);
  EXPECT_EQ(d.AltitudTxt, FormatDegrees(sun.elevation));
  EXPECT_EQ(d.AzimthTxt, FormatDegrees(sun.azimuth));

  // A clock tick later in the day moves only the live fields.
  in.hour = 20;
  in.minute = 0;
  in.second = 7;
  UpdateLivePositions(state, in, d);
  EXPECT_EQ(d.TimeTxt, "20:00:07");
  const MoonHorizontalPosition moon = MoonHorizontal(20, 0, 7, 2024, 6, 21, 10.0, 0.0, 151.2167, -33.8667);
  EXPECT_EQ(d.MoonAltTxt, FormatDegreesTwoDigits(moon.altitude));
  EXPECT_EQ(d.MoonAltTxt.substr(0, 3), "46.");  // about +46.8 degrees
  EXPECT_EQ(d.MoonAziDirTxt, "E");             // about 96.3 degrees
  EXPECT_EQ(d.MoonRiseTxt, "15:50");
  EXPECT_EQ(d.MoonTransitTxt, "23:30");
  EXPECT_EQ(d.SelectTxt, "21 Jun 2024");
}

TEST(SolunarDayFormats, TextsAsShown) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // Two-digit degrees pad the whole part to two digits and drop the sign of a value that rounds to
  // zero. Distances pad to six digits with a comma every three digits. The age text uses the
  // singular day for 0 and 1.
  const Case cases[] = {
      {FormatDegreesTwoDigits(-3.2), "-03.20"},
      {FormatDegreesTwoDigits(5.5), "05.50"},
      {FormatDegreesTwoDigits(122.6), "122.60"},
      {FormatDegreesTwoDigits(0.0), "00.00"},
      {FormatDegreesTwoDigits(-0.004), "00.00"},
      {FormatDegreesTwoDigits(-45.678), "-45.68"},
      {FormatDegrees(359.174), "359.17"},
      {FormatDegrees(32.7249), "32.72"},
      {FormatDegrees(-0.5), "-0.50"},
      {FormatDegrees(0.0), "0.00"},
      {FormatMoonAge(0), "Age 0 day"},
      {FormatMoonAge(1), "Age 1 day"},
      {FormatMoonAge(2), "Age 2 days"},
      {FormatMoonAge(29), "Age 29 days"},
      {FormatDistanceKm(59.86 * 6378.0), "381,787 kms"},
      {FormatDistanceKm(381795.4), "381,795 kms"},
      {FormatDistanceKm(56000.0), "056,000 kms"},
      {FormatDistanceKm(1234567.0), "1,234,567 kms"},
      {FormatSelectedDate(2024, 6, 21), "21 Jun 2024"},
      {FormatSelectedDate(2007, 3, 5), "05 Mar 2007"},
      {FormatSelectedDate(2099, 12, 31), "31 Dec 2099"},
      {FormatSelectedDate(2001, 1, 1), "01 Jan 2001"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(RefreshSolunarInformation, FarOutPlacesAndZonesFinishWithTextsWithinTheDay) {
  // Values no real place gives, as a damaged or hand-edited store could hold
  // them before the range checks: the computation must end (the test
  // harness's time limit catches a hang) and every clock text stays a time
  // of the day or a marker.
  const struct {
    // Huge longitudes and zones, a latitude beyond the pole, and a place at longitude 180 with
    // zone -12.
    double latitude, longitude, zoneHours;
  } cases[] = {
      {-33.8667, 99999999999999999999.0, 10.0},
      {-33.8667, 151.2167, 2147483647.0},
      {-33.8667, -1e300, -1e300},
      {180.0, 151.2167, 10.0},
      {0.0, 180.0, -12.0},
  };
  for (const auto& c : cases) {
    SolunarInput in = Sydney(2024, 6, 21);
    in.latitude = c.latitude;
    in.longitude = c.longitude;
    in.zoneHours = c.zoneHours;
    SolunarState state;
    const SolunarDay d = RefreshSolunarInformation(state, in);
    for (const auto& [control, text] : kSolunarDayTexts) {
      const std::string& value = d.*text;
      // Only texts shaped as hh:mm are checked; markers and other fields are skipped.
      if (!HoldsTime(value) || value.size() != 5 || value[2] != ':') continue;
      // An hour above 24 or a leading minus would be a time pushed outside the day.
      const int hour = std::stoi(value.substr(0, 2));
      EXPECT_LE(hour, 24) << control << " = " << value << " at lon " << c.longitude;
      EXPECT_NE(value.front(), '-') << control;
    }
  }
}

}  // namespace
}  // namespace quillmoor::astro
