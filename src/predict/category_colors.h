// The four rating categories, their colours, and the rules for changing a
// colour: the main window only wires a dialog to these.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace quillmoor::predict {

// 24-bit colour laid out as stored in the settings: 0x00BBGGRR.
using Color = std::uint32_t;

inline constexpr Color kLightGreen = 0xC0FFC0;  // empty cells and bands

enum class RatingCategory { Best = 0, Good = 1, Fair = 2, Poor = 3 };

inline constexpr std::array<RatingCategory, 4> kAllCategories{
    RatingCategory::Best, RatingCategory::Good, RatingCategory::Fair, RatingCategory::Poor};

// The swatch colours, indexed Best, Good, Fair, Poor.
struct CategoryColors {
  std::array<Color, 4> colors{0x000000, 0x5F5F5F, 0xCFCFCF, 0xFFFFFF};

  Color of(RatingCategory c) const { return colors[static_cast<std::size_t>(c)]; }
  void set(RatingCategory c, Color value) { colors[static_cast<std::size_t>(c)] = value; }
  bool operator==(const CategoryColors&) const = default;
};

// Reads "Best Color", "Good Color", "Fair Color", "Poor Color" in that
// order, each with the current colour as default. The first stored text
// that is not a colour number (a whole decimal 0..16777215, blanks around
// it allowed) stops the reading; it and the later categories keep their
// current colours.
CategoryColors LoadCategoryColors(const settings::SettingsStore& store, CategoryColors current);

// The category a band colour belongs to, tested Poor, Fair, Good, Best as
// the band click does; nothing when no category has that colour.
std::optional<RatingCategory> CategoryOfBandColor(const CategoryColors& colors, Color band);

inline constexpr std::string_view kColorInUseMessage =
    "This Color is already in use, please select another";
inline constexpr std::string_view kColorInUseTitle = "Phase Category Color";
inline constexpr std::string_view kIlluminationColorFixed = "Illumination Color is fixed";

// What the colour rules need from the user interface.
class ColorDialog {
 public:
  ColorDialog() = default;
  ColorDialog(const ColorDialog&) = delete;
  ColorDialog& operator=(const ColorDialog&) = delete;
  virtual ~ColorDialog() = default;

  // The system colour dialog; nothing when the user cancels it.
  virtual std::optional<Color> pickColor(Color initial) = 0;
  // Warning with OK and Cancel; true for OK.
  virtual bool askRetry(std::string_view title, std::string_view message) = 0;
};

// Lets the user pick a colour for `category` until it differs from all four
// current colours. Nothing when the user cancels the picker or the warning.
std::optional<Color> SelectColor(ColorDialog& dialog, const CategoryColors& current,
                                 RatingCategory category);

struct ColorChangeResult {
  bool changed = false;      // a new colour was stored; the month must be recomputed
  std::string statusText;    // for the status bar; empty when nothing to say
};

// A click on a swatch or a day band. In gradient mode only reports that
// the colour is fixed. Otherwise runs SelectColor and, on success, updates
// `colors` and stores the colour as decimal text under its key.
ColorChangeResult ChangeCategoryColor(ColorDialog& dialog, settings::SettingsStore& store,
                                      CategoryColors& colors, RatingCategory category,
                                      bool gradientMode);

}  // namespace quillmoor::predict
