/*
 * Checks the settings catalogue and the defaults a new user sees. Every key from allKeys must have
 * a non-empty section and key, with no pair listed twice. A MemoryStore with nothing saved answers
 * each key's default without storing anything, and numeric reads parse a leading number, giving 0
 * when there is none. Two sets of category keys share stored names but differ in defaults, so a
 * value saved through one is read back through the other.
 */
#include "settings/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "settings/settings_store.h"

namespace quillmoor::settings {
namespace {

TEST(Catalogue, EverySectionAndKeyIsListedOnce) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const Key& k : allKeys()) {
    EXPECT_FALSE(k.section.empty());
    EXPECT_FALSE(k.key.empty());
    // The second member of emplace's result is false when the pair is already in the set, which
    // marks a duplicate.
    EXPECT_TRUE(seen.emplace(std::string(k.section), std::string(k.key)).second)
        << k.section << " / " << k.key;
  }
}

TEST(Catalogue, AFreshStoreAnswersTheDefaultsOfANewUser) {
  MemoryStore store;
  EXPECT_EQ(store.read(keys::kLocationDesc), "Sydney, Australia");
  // South latitude is stored negative and east longitude positive.
  EXPECT_DOUBLE_EQ(store.readNumber(keys::kLatitude), -33.8667);
  EXPECT_DOUBLE_EQ(store.readNumber(keys::kLongitude), 151.2167);
  EXPECT_EQ(store.read(keys::kTimeZoneHrs), "10");
  EXPECT_EQ(store.read(keys::kTimeZoneSgn), "+");
  EXPECT_EQ(store.read(keys::kDayLightSaving), "0");
  EXPECT_EQ(store.read(keys::kHemisphere), "S");
  EXPECT_EQ(store.read(keys::kCategoryType), "General");
  EXPECT_EQ(store.read(keys::kPatternFull), "1223344");
  EXPECT_EQ(store.read(keys::kPatternNew), "1223344");
  EXPECT_EQ(store.read(keys::kPatternLast), "4433221");
  EXPECT_EQ(store.read(keys::kPatternFirst), "4433221");
  EXPECT_EQ(store.read(keys::kPhaseTiming), "N");
  EXPECT_EQ(store.read(keys::kTips), "Y");
  EXPECT_EQ(store.read(keys::kVantorPosition.top), "50");
  EXPECT_EQ(store.read(keys::kTipsPosition.left), "0");
  EXPECT_EQ(store.size(), 0u) << "reading must never write";
}

TEST(Catalogue, RatingNamesAndHeadingsHaveTwoSetsOfDefaults) {
  MemoryStore store;
  const char* mainNames[] = {"Highest", "Good", "Poor", "Lowest"};
  const char* editorNames[] = {"Best", "Good", "Fair", "Poor"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(store.read(keys::kCategoryNames[i]), mainNames[i]);
    EXPECT_EQ(store.read(keys::kCategoryNamesInEditors[i]), editorNames[i]);
    // Both arrays name their entries "Category 0" to "Category 3", so they differ only in the
    // default returned while nothing is saved.
    EXPECT_EQ(keys::kCategoryNames[i].key, "Category " + std::to_string(i));
    EXPECT_EQ(keys::kCategoryNames[i].key, keys::kCategoryNamesInEditors[i].key);
  }
  EXPECT_EQ(store.read(keys::kHeadingsInEditor[5]), "Results / Comments");
  EXPECT_EQ(store.read(keys::kHeadingsInOutput[5]), "Results / Other");

  // Once a value is stored every reader sees it, whatever its default.
  store.save(keys::kCategoryNames[2], "Slow");
  EXPECT_EQ(store.read(keys::kCategoryNamesInEditors[2]), "Slow");
}

TEST(Catalogue, AColourStoredWithALeadingBlankReadsAsItsNumber) {
  MemoryStore store;
  // The number parse skips the leading blank; text with no leading number, such as "grey", reads
  // as 0.
  store.save(keys::kGoodColor, " 6250335");
  EXPECT_DOUBLE_EQ(store.readNumber(keys::kGoodColor), 6250335.0);
  store.save(keys::kGoodColor, "grey");
  EXPECT_DOUBLE_EQ(store.readNumber(keys::kGoodColor), 0.0);
}

}  // namespace
}  // namespace quillmoor::settings
