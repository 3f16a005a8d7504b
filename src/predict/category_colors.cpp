/*
 * Loads, matches and changes the four rating-category colours kept in the settings.
 * LoadCategoryColors reads each stored colour over the current one. ChangeCategoryColor goes
 * through SelectColor, which loops on the dialog until an unused colour is picked or the user
 * cancels. It then updates the colours and saves the new one as decimal text.
 */
#include "predict/category_colors.h"

#include <string>

#include "settings/catalogue.h"

namespace quillmoor::predict {
namespace {

constexpr Color kMaxColor = 0xFFFFFF;

// A stored colour: a whole decimal number, blanks around it allowed.
std::optional<Color> parseColor(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  const std::string_view digits = text.substr(first, last - first + 1);
  unsigned long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long>(c - '0');
    // Checked after each digit, so a long run of digits stops before value can overflow. For
    // example, "16777216" fails at its last digit.
    if (value > kMaxColor) return std::nullopt;
  }
  return static_cast<Color>(value);
}

}  // namespace

CategoryColors LoadCategoryColors(const settings::SettingsStore& store, CategoryColors current) {
  for (std::size_t i = 0; i < settings::keys::kCategoryColors.size(); ++i) {
    const settings::Key& key = settings::keys::kCategoryColors[i];
    const std::string text = store.read(key.section, key.key, std::to_string(current.colors[i]));
    const auto color = parseColor(text);
    // Stopping rather than skipping leaves this category and every later one with its current
    // colour.
    if (!color) break;
    current.colors[i] = *color;
  }
  return current;
}

std::optional<RatingCategory> CategoryOfBandColor(const CategoryColors& colors, Color band) {
  for (RatingCategory c : {RatingCategory::Poor, RatingCategory::Fair, RatingCategory::Good,
                           RatingCategory::Best}) {
    if (colors.of(c) == band) return c;
  }
  return std::nullopt;
}

std::optional<Color> SelectColor(ColorDialog& dialog, const CategoryColors& current,
                                 RatingCategory category) {
  for (;;) {
    const auto picked = dialog.pickColor(current.of(category));
    if (!picked) return std::nullopt;
    bool inUse = false;
    // The pick is compared with all four colours, the category's own included. So re-picking its
    // current colour also counts as in use and asks again.
    for (Color c : current.colors) inUse = inUse || c == *picked;
    if (!inUse) return picked;
    if (!dialog.askRetry(kColorInUseTitle, kColorInUseMessage)) return std::nullopt;
  }
}

ColorChangeResult ChangeCategoryColor(ColorDialog& dialog, settings::SettingsStore& store,
                                      CategoryColors& colors, RatingCategory category,
                                      bool gradientMode) {
  if (gradientMode) return {false, std::string(kIlluminationColorFixed)};
  const auto picked = SelectColor(dialog, colors, category);
  if (!picked) return {};
  colors.set(category, *picked);
  store.save(settings::keys::kCategoryColors[static_cast<std::size_t>(category)],
             std::to_string(*picked));
  return {true, {}};
}

}  // namespace quillmoor::predict
