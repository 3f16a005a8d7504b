/*
 * Tests the six-line setting file. SettingFileText writes a store and the settings in force as
 * quoted, comma-separated lines with CRLF ends. ReadSettingFile parses text into contents and a
 * count of complete lines. ApplySettingFile stores what was read, updates the SettingsInForce it
 * is given and reports Complete, Partial or Refused. Round trips through MemoryStore check that
 * writing, reading and applying lose nothing; other cases cover reserved category types, file
 * names, files cut short, the reader's field rules, dropped quotes, odd values and out-of-range
 * values.
 */
#include "settings/setting_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "settings/place.h"

namespace quillmoor::settings {
namespace {

// Only the colours are set here; every other field keeps what SettingsInForce starts with, and the
// expected file text depends on those starting values.
SettingsInForce defaultsInForce() {
  SettingsInForce inForce;
  inForce.colors = {0, 6250335, 13619151, 16777215};
  return inForce;
}

constexpr std::string_view kEmptyStoreFile =
    "\"General\",\"Highest\",\" 0\",\"Good\",\" 6250335\",\"Poor\",\" 13619151\",\"Lowest\","
    "\" 16777215\"\r\n"
    "\"\",\"\",\"\",\"\",\"S\",\"N\"\r\n"
    "\"10\",\"0\",\"+\"\r\n"
    "\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
    "0,151.2167,-33.8667,\"Sydney, Australia\",\"Sydney\"\r\n"
    "\"8\",\"4\",\"0\",\"0\"\r\n";

TEST(SettingFile, EmptyStoreWritesExactlyTheSixDefaultLines) {
  MemoryStore store;
  EXPECT_EQ(SettingFileText(store, defaultsInForce()), kEmptyStoreFile);
}

TEST(SettingFile, FileFromEmptyStoreReopensWithoutChange) {
  MemoryStore written;
  const std::string text = SettingFileText(written, defaultsInForce());

  MemoryStore store;
  SettingsInForce inForce = defaultsInForce();
  const SettingFileReading reading = ReadSettingFile(text);
  // ASSERT stops here if reading fails, because every applied value checked below depends on all
  // six lines.
  ASSERT_EQ(reading.completeLines, 6);
  const SettingFileApplied applied = ApplySettingFile(reading, store, inForce);
  EXPECT_EQ(applied.outcome, SettingFileOutcome::Complete);

  EXPECT_EQ(store.read(keys::kCategoryType), "General");
  EXPECT_EQ(store.read(keys::kHemisphere), "S");
  EXPECT_EQ(inForce.location.hemisphere, "S");
  EXPECT_EQ(inForce.zone.ZoneCodeText(), "gmt+10:00");
  EXPECT_EQ(inForce.location.name, "Sydney, Australia");
  EXPECT_EQ(inForce.location.abbreviation, "Sydney");
  EXPECT_DOUBLE_EQ(inForce.location.latitude, -33.8667);
  EXPECT_DOUBLE_EQ(inForce.location.longitude, 151.2167);
  EXPECT_FALSE(inForce.phaseTiming);
  // Empty patterns leave the unset keys unset: the defaults still apply.
  EXPECT_FALSE(store.contains(keys::kPatternFull.section, keys::kPatternFull.key));
  // Writing again from what was stored gives the same bytes.
  EXPECT_EQ(SettingFileText(store, inForce), text);
}

TEST(SettingFile, ChangedConfigurationRoundTrips) {
  MemoryStore store;
  store.save(keys::kCategoryType, "Snapper");
  store.save(keys::kCategoryNames[0], "Hot");
  store.save(keys::kPatternFull, "1112223");
  store.save(keys::kPatternNew, "4443332");
  store.save(keys::kHemisphere, "N");
  store.save(keys::kPhaseTiming, "Y");
  store.save(keys::kTimeZoneHrs, "5");
  store.save(keys::kTimeZoneMin, "30");
  store.save(keys::kTimeZoneSgn, "-");
  store.save(keys::kHeadingsInSettingFiles[0], "Snapper, Prediction");
  store.save(keys::kHeadingsInSettingFiles[3], "Start");
  store.save(keys::kActivityMajorPeriod, "10");
  SettingsInForce inForce = defaultsInForce();
  // Set in force and not in the store: the written colour comes from inForce and must reach the
  // other store as " 255", with its leading blank.
  inForce.colors[1] = 255;
  inForce.zone.daylightSaving = 1;
  inForce.location.latitude = 21.3;
  inForce.location.longitude = -157.85;
  inForce.location.name = "Honolulu, Hawaii";
  inForce.location.abbreviation = "Honolulu";

  const std::string text = SettingFileText(store, inForce);
  MemoryStore other;
  SettingsInForce otherInForce = defaultsInForce();
  // A fresh store and fresh settings mean that every value checked below travelled through the
  // text alone.
  const SettingFileApplied applied = ApplySettingFile(ReadSettingFile(text), other, otherInForce);
  ASSERT_EQ(applied.outcome, SettingFileOutcome::Complete);
  EXPECT_EQ(other.read(keys::kCategoryType), "Snapper");
  EXPECT_EQ(other.read(keys::kCategoryNames[0]), "Hot");
  EXPECT_EQ(other.read(keys::kCategoryColors[1]), " 255");
  EXPECT_EQ(otherInForce.colors[1], 255u);
  EXPECT_EQ(other.read(keys::kPatternFull), "1112223");
  EXPECT_EQ(other.read(keys::kPatternNew), "4443332");
  EXPECT_EQ(otherInForce.location.hemisphere, "N");
  EXPECT_TRUE(otherInForce.phaseTiming);
  EXPECT_EQ(other.read(keys::kHeadingsInSettingFiles[0]), "Snapper, Prediction");
  EXPECT_EQ(other.read(keys::kHeadingsInSettingFiles[3]), "Start");
  // Daylight saving written on turns it on: the zone text gains its "d".
  EXPECT_EQ(otherInForce.zone.ZoneCodeText(), "gmtd-05:30");
  EXPECT_EQ(other.read(keys::kDayLightSaving), "1");
  EXPECT_EQ(other.read(keys::kLatitude), "21.3");
  EXPECT_EQ(other.read(keys::kLongitude), "-157.85");
  EXPECT_EQ(other.read(keys::kActivityMajorPeriod), "10");
  // Writing from the other store gives the same bytes, so a written file survives any number of
  // round trips unchanged.
  EXPECT_EQ(SettingFileText(other, otherInForce), text);
}

TEST(SettingFile, ReservedCategoryTypesAndNamesAreRefused) {
  // Reserved types match in any letter case, and a file that names one is refused before anything
  // is stored.
  for (const char* type : {"Tidal", "ASTRONOMY", "astronomy", "Gardening", "HUNTING",
                           "Illumination", "photography"}) {
    EXPECT_TRUE(IsReservedCategoryType(type)) << type;
    std::string text = "\"";
    text.append(type);
    text.append("\",\"a\",\" 1\",\"b\",\" 2\",\"c\",\" 3\",\"d\",\" 4\"\r\n");
    MemoryStore store;
    SettingsInForce inForce = defaultsInForce();
    const SettingFileApplied applied = ApplySettingFile(ReadSettingFile(text), store, inForce);
    EXPECT_EQ(applied.outcome, SettingFileOutcome::Refused) << type;
    EXPECT_EQ(store.size(), 0u) << type;
  }
  // A reserved word inside a longer type is not reserved, and neither is the empty type.
  for (const char* type : {"Tidal Flats", "General", "Snapper", ""}) {
    EXPECT_FALSE(IsReservedCategoryType(type)) << type;
  }
  const struct {
    const char* name;
    bool accepted;
  } names[] = {{"General.Sydney, Australia.prd", true}, {"x.PRD", true}, {"x.Prd", true},
               {"settings.txt", false},                  {"prd", true},   {"pr", false},
               {"settings.prd.txt", false}};
  // A name is accepted when it ends in prd in any letter case, even with nothing in front; a
  // further extension after prd is rejected.
  for (const auto& n : names) EXPECT_EQ(IsSettingFileName(n.name), n.accepted) << n.name;
}

TEST(SettingFile, EmptyPatternsKeepTheStoredOnes) {
  MemoryStore store;
  store.save(keys::kPatternFull, "1234444");
  std::string text(kEmptyStoreFile);
  SettingsInForce inForce = defaultsInForce();
  // The pattern fields in the empty-store file are empty, so the stored pattern survives the
  // apply.
  ApplySettingFile(ReadSettingFile(text), store, inForce);
  EXPECT_EQ(store.read(keys::kPatternFull), "1234444");
}

TEST(SettingFile, FileCutShortStoresTheWholeLinesBeforeTheCut) {
  // Lines 1 to 4 only: the place, daylight saving and period values stay.
  const std::string full(kEmptyStoreFile);
  std::size_t cut = 0;
  for (int line = 0; line < 4; ++line) cut = full.find("\r\n", cut) + 2;
  std::string text = full.substr(0, cut);
  text.replace(text.find("\"Highest\""), 9, "\"Top\"");

  MemoryStore store;
  store.save(keys::kLocationDesc, "Hilo, Hawaii");
  store.save(keys::kActivityMajorPeriod, "12");
  SettingsInForce inForce = defaultsInForce();
  // The daylight saving and place name in force must also stay, because their lines were never
  // read.
  inForce.zone.daylightSaving = 1;
  inForce.location.name = "Hilo, Hawaii";
  const SettingFileReading reading = ReadSettingFile(text);
  EXPECT_EQ(reading.completeLines, 4);
  const SettingFileApplied applied = ApplySettingFile(reading, store, inForce);
  // Partial rather than Refused: the four whole lines are still stored.
  EXPECT_EQ(applied.outcome, SettingFileOutcome::Partial);
  EXPECT_EQ(applied.linesApplied, 4);
  EXPECT_EQ(store.read(keys::kCategoryNames[0]), "Top");
  EXPECT_EQ(store.read(keys::kLocationDesc), "Hilo, Hawaii");
  EXPECT_EQ(store.read(keys::kActivityMajorPeriod), "12");
  EXPECT_EQ(inForce.zone.daylightSaving, 1);
  EXPECT_EQ(inForce.location.name, "Hilo, Hawaii");
}

TEST(SettingFile, ReaderFieldRules) {
  const struct {
    const char* what;
    std::string text;
    int lines;
    std::string locationName;
  } cases[] = {
      {"line ends act as commas: one field a line", [] {
         std::string t(kEmptyStoreFile);
         // Turns every comma outside quotes into a line feed, so each field ends up on its own
         // line.
         for (std::size_t p = 0; (p = t.find(',', p)) != std::string::npos;) {
           // Only separators outside quotes: the two inside "Sydney, Australia" stay.
           const auto before = std::count(t.begin(), t.begin() + static_cast<long>(p), '"');
           if (before % 2 == 0) t.replace(p, 1, "\n");
           // Steps past the character just examined, so the search cannot find the same comma
           // again.
           ++p;
         }
         return t;
       }(),
       6, "Sydney, Australia"},
      {"blanks before fields are skipped",
       "  \"General\", \"Highest\",\" 0\",\"Good\",\" 6250335\",\"Poor\",\" 13619151\",\"Lowest\","
       "\" 16777215\"\r\n\"\",\"\",\"\",\"\",\"S\",\"N\"\r\n\"10\",\"0\",\"+\"\r\n"
       "\"\",\"\",\"\",\"\",\"\",\"\"\r\n   1,  151.2167,   -33.8667, \"Manly, NSW\",\"Manly\"\r\n"
       "\"8\",\"4\",\"0\",\"0\"\r\n",
       6, "Manly, NSW"},
      {"bare line feeds", [] {
         std::string t(kEmptyStoreFile);
         // Each pass replaces the first CRLF left in t, until none remain.
         for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
         return t;
       }(),
       6, "Sydney, Australia"},
      {"an unreadable longitude stops before line 5", [] {
         std::string t(kEmptyStoreFile);
         t.replace(t.find("151.2167"), 8, "east");
         return t;
       }(),
       4, ""},
      {"an unclosed quote is a missing field", "\"General", 0, ""},
      {"empty text", "", 0, ""},
      {"five lines", std::string(kEmptyStoreFile).substr(0, std::string(kEmptyStoreFile).rfind("\"8\"")),
       5, "Sydney, Australia"},
  };
  for (const auto& c : cases) {
    const SettingFileReading reading = ReadSettingFile(c.text);
    EXPECT_EQ(reading.completeLines, c.lines) << c.what;
    if (c.lines >= 5) {
      EXPECT_EQ(reading.contents.locationName, c.locationName) << c.what;
    }
  }
}

TEST(SettingFile, DoubleQuotesAreDroppedOnWriting) {
  MemoryStore store;
  // Quotes inside values are dropped on writing; the other characters, including the apostrophe,
  // come back unchanged.
  store.save(keys::kHeadingsInSettingFiles[1], "The \"Spot\"");
  SettingsInForce inForce = defaultsInForce();
  inForce.location.name = "Bob's \"Reef\"";
  const std::string text = SettingFileText(store, inForce);
  const SettingFileReading reading = ReadSettingFile(text);
  ASSERT_EQ(reading.completeLines, 6);
  EXPECT_EQ(reading.contents.headings[1], "The Spot");
  EXPECT_EQ(reading.contents.locationName, "Bob's Reef");
}

TEST(SettingFile, OddFieldValuesAreReadSafely) {
  std::string text(kEmptyStoreFile);
  // An empty hemisphere and timing become "N"; colours that are no colour
  // keep the swatch; a daylight-saving number other than 0 means on.
  text.replace(text.find("\"S\",\"N\""), 7, "\"\",\"\"");
  // The second colour becomes a negative value, which is no colour, so the colour in force stays
  // as it was.
  text.replace(text.find("\" 6250335\""), 10, "\"-5\"");
  text.replace(text.find("0,151.2167"), 1, "7");
  MemoryStore store;
  SettingsInForce inForce = defaultsInForce();
  const SettingFileApplied applied = ApplySettingFile(ReadSettingFile(text), store, inForce);
  ASSERT_EQ(applied.outcome, SettingFileOutcome::Complete);
  EXPECT_EQ(inForce.location.hemisphere, "N");
  EXPECT_EQ(store.read(keys::kHemisphere), "N");
  EXPECT_FALSE(inForce.phaseTiming);
  EXPECT_EQ(inForce.colors[1], 6250335u);
  EXPECT_EQ(inForce.zone.daylightSaving, 1);
  EXPECT_EQ(store.read(keys::kDayLightSaving), "1");
}

TEST(SettingFile, ValuesOutOfRangeAreInForceAsStartUpReadsThem) {
  // Stored as read, but never in force: an impossible zone or place would
  // run the month and the sun and moon with it until the next start.
  std::string text(kEmptyStoreFile);
  text.replace(text.find("\"10\",\"0\""), 8, "\"99\",\"75\"");
  text.replace(text.find("151.2167,-33.8667"), 17, "1e300,-3000");
  MemoryStore store;
  SettingsInForce inForce = defaultsInForce();
  // A prior latitude that must not survive, since the values in force are read back from the store
  // after it is written.
  inForce.location.latitude = 12.5;
  ASSERT_EQ(ApplySettingFile(ReadSettingFile(text), store, inForce).outcome,
            SettingFileOutcome::Complete);
  EXPECT_EQ(store.read(keys::kTimeZoneHrs), "99");
  EXPECT_EQ(store.read(keys::kTimeZoneMin), "75");
  // The zone and place in force must equal what the range-checked readers give from the store.
  const TimeZoneSetting zone = ReadTimeZone(store);
  const LocationSetting place = ReadLocation(store);
  EXPECT_EQ(inForce.zone.hours, zone.hours);
  EXPECT_EQ(inForce.zone.minutes, zone.minutes);
  EXPECT_EQ(inForce.zone.hours, 10);
  EXPECT_EQ(inForce.location.latitude, place.latitude);
  EXPECT_EQ(inForce.location.longitude, place.longitude);
  EXPECT_LE(std::abs(inForce.location.latitude), 90.0);
  EXPECT_LE(std::abs(inForce.location.longitude), 180.0);
}

}  // namespace
}  // namespace quillmoor::settings
