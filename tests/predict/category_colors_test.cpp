/*
 * Checks how the four category colours are read from the store, how a band colour maps back to its
 * category, and how a colour is chosen and saved. ScriptedDialog stands in for ColorDialog: it
 * replays queued answers and records each initial colour and warning it receives. Each SelectColor
 * and ChangeCategoryColor case therefore checks the result, how often the picker and the warning
 * appeared, and what reached the store. In these tests a default CategoryColors has black for Best
 * and 0x5F5F5F for Good.
 */
#include "predict/category_colors.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "settings/catalogue.h"

namespace quillmoor::predict {
namespace {

namespace keys = settings::keys;

// Colours are read in the order Best, Good, Fair, Poor, and reading stops at the first stored text
// that is not a whole decimal number within 24 bits. Categories already read keep the value read,
// and the rest keep the current colour. In the "grey" case Best becomes 255, Good stops the
// reading, and the stored 100 and 200 for Fair and Poor are never used, giving {255, 2, 3, 4}.
TEST(LoadCategoryColors, ReadsBestGoodFairPoorAndStopsAtTheFirstNonNumber) {
  struct Case {
    const char* what;
    std::vector<std::pair<settings::Key, std::string>> stored;
    std::array<Color, 4> expected;
  };
  // The current colours 1 to 4 differ from every stored value, so each expected array shows which
  // categories were overwritten.
  const CategoryColors current{{0x000001, 0x000002, 0x000003, 0x000004}};
  const Case cases[] = {
      {"nothing stored keeps the current colours", {}, {1, 2, 3, 4}},
      {"all four stored, one with a leading blank",
       {{keys::kBestColor, "255"}, {keys::kGoodColor, " 6250335"}, {keys::kFairColor, "13619151"},
        {keys::kPoorColor, "16777215"}},
       {255, 6250335, 13619151, 16777215}},
      {"a text that is not a number stops the reading",
       {{keys::kBestColor, "255"}, {keys::kGoodColor, "grey"}, {keys::kFairColor, "100"},
        {keys::kPoorColor, "200"}},
       {255, 2, 3, 4}},
      {"a number followed by other text is not a colour",
       {{keys::kBestColor, "12abc"}, {keys::kGoodColor, "100"}},
       {1, 2, 3, 4}},
      {"a value beyond 24 bits stops the reading",
       {{keys::kBestColor, "16777216"}, {keys::kGoodColor, "100"}},
       {1, 2, 3, 4}},
      {"an empty text stops the reading", {{keys::kPoorColor, ""}}, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    // A fresh store per case, so no value leaks into the next case.
    settings::MemoryStore store;
    for (const auto& [key, text] : c.stored) store.save(key, text);
    EXPECT_EQ(LoadCategoryColors(store, current).colors, c.expected) << c.what;
  }
}

// The categories are compared from Poor up to Best, so when two share a colour the lower one is
// returned: with Best and Poor both white, white maps to Poor. An unknown colour gives no
// category.
TEST(CategoryOfBandColor, ComparesPoorFairGoodBestInThatOrder) {
  const CategoryColors colors{{0x000000, 0x5F5F5F, 0xCFCFCF, 0xFFFFFF}};
  EXPECT_EQ(CategoryOfBandColor(colors, 0x5F5F5F), RatingCategory::Good);
  EXPECT_EQ(CategoryOfBandColor(colors, 0x000000), RatingCategory::Best);
  EXPECT_EQ(CategoryOfBandColor(colors, 0x123456), std::nullopt);
  const CategoryColors shared{{0xFFFFFF, 0x5F5F5F, 0xCFCFCF, 0xFFFFFF}};
  EXPECT_EQ(CategoryOfBandColor(shared, 0xFFFFFF), RatingCategory::Poor);
}

// Plays back scripted answers and records what was asked.
class ScriptedDialog final : public ColorDialog {
 public:
  // Picker answers in order; nullopt is a cancel, and an empty queue also cancels.
  std::deque<std::optional<Color>> picks;
  // Answers to the in-use warning; an empty queue means no retry.
  std::deque<bool> retries;
  // The initial colour passed to each picker call, one entry per time the picker was shown.
  std::vector<Color> initials;
  // Title and message of each warning shown.
  std::vector<std::pair<std::string, std::string>> warnings;

  std::optional<Color> pickColor(Color initial) override {
    // Recorded before answering, so a cancelled pick still counts as a shown picker.
    initials.push_back(initial);
    if (picks.empty()) return std::nullopt;
    auto p = picks.front();
    picks.pop_front();
    return p;
  }
  bool askRetry(std::string_view title, std::string_view message) override {
    warnings.emplace_back(title, message);
    if (retries.empty()) return false;
    const bool r = retries.front();
    retries.pop_front();
    return r;
  }
};

// Default colours shared by all SelectColor cases; Best is the category being changed.
const CategoryColors kDefaultColors{};

// A colour held by any category, the changed one's own included, is refused with a warning.
// Answering yes reopens the picker and answering no gives up. In the second case 0x5F5F5F is
// Good's colour: one warning, a retry, then 0x00FF00 is free, so the picker is shown twice and
// warns once. Every picker opens on Best's current colour, black.
TEST(SelectColor, RefusesAColourInUseUntilTheUserPicksAnotherOrCancels) {
  struct Case {
    const char* what;
    std::deque<std::optional<Color>> picks;
    std::deque<bool> retries;
    std::optional<Color> result;
    std::size_t pickerShown;
    std::size_t warningsShown;
  };
  const Case cases[] = {
      {"a free colour is taken", {0x0000FF}, {}, 0x0000FF, 1, 0},
      {"the Good colour for Best is refused, then a free one", {0x5F5F5F, 0x00FF00}, {true}, 0x00FF00, 2, 1},
      {"the category's own colour counts as in use", {0x000000}, {false}, std::nullopt, 1, 1},
      {"refused then Cancel gives up", {0xCFCFCF, 0x00FF00}, {false}, std::nullopt, 1, 1},
      {"cancelling the picker gives up", {std::nullopt}, {}, std::nullopt, 1, 0},
  };
  for (const auto& c : cases) {
    ScriptedDialog dialog;
    dialog.picks = c.picks;
    dialog.retries = c.retries;
    EXPECT_EQ(SelectColor(dialog, kDefaultColors, RatingCategory::Best), c.result) << c.what;
    EXPECT_EQ(dialog.initials.size(), c.pickerShown) << c.what;
    ASSERT_EQ(dialog.warnings.size(), c.warningsShown) << c.what;
    for (const auto& [title, message] : dialog.warnings) {
      EXPECT_EQ(title, "Phase Category Color");
      EXPECT_EQ(message, "This Color is already in use, please select another");
    }
    for (Color initial : dialog.initials) EXPECT_EQ(initial, 0x000000u) << c.what;
  }
}

// Only Fair changes, and only its key is written, as decimal text: 0x00FF00 is 65280.
TEST(ChangeCategoryColor, StoresTheNewColourAsDecimalText) {
  settings::MemoryStore store;
  CategoryColors colors;
  ScriptedDialog dialog;
  dialog.picks = {0x00FF00};
  const ColorChangeResult result = ChangeCategoryColor(dialog, store, colors, RatingCategory::Fair, false);
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(colors.of(RatingCategory::Fair), 0x00FF00u);
  EXPECT_EQ(colors.of(RatingCategory::Good), 0x5F5F5Fu);
  EXPECT_EQ(store.read(keys::kFairColor), "65280");
  EXPECT_EQ(store.size(), 1u);
}

// Picking Good's colour for Poor and then declining the retry leaves the colours and the store
// untouched.
TEST(ChangeCategoryColor, StoresNothingOnCancel) {
  settings::MemoryStore store;
  CategoryColors colors;
  ScriptedDialog dialog;
  dialog.picks = {0x5F5F5F};
  dialog.retries = {false};
  const ColorChangeResult result = ChangeCategoryColor(dialog, store, colors, RatingCategory::Poor, false);
  EXPECT_FALSE(result.changed);
  EXPECT_EQ(colors, CategoryColors{});
  EXPECT_EQ(store.size(), 0u);
}

// In gradient mode the command returns a status text before the picker is ever shown.
TEST(ChangeCategoryColor, InGradientModeTheColourIsFixed) {
  settings::MemoryStore store;
  CategoryColors colors;
  ScriptedDialog dialog;
  dialog.picks = {0x00FF00};
  const ColorChangeResult result = ChangeCategoryColor(dialog, store, colors, RatingCategory::Poor, true);
  EXPECT_FALSE(result.changed);
  EXPECT_EQ(result.statusText, "Illumination Color is fixed");
  EXPECT_TRUE(dialog.initials.empty());
  EXPECT_EQ(store.size(), 0u);
}

}  // namespace
}  // namespace quillmoor::predict
