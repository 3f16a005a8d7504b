// The rules of the two name editors: the category type (fish name) and
// the rating names, and the report title and headings. Texts are kept as
// typed; only the checks trim them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "settings/catalogue.h"

namespace quillmoor::settings {

// Category type and rating names.
inline constexpr int kCategoryTypeMaxLength = 20;
inline constexpr int kCategoryNameMaxLength = 20;

// What the editor says when the type is a reserved word
// (IsReservedCategoryType, setting_file.h).
inline constexpr std::string_view kReservedFishNameMessage = "Enter a Fish Name";

// The first text a check refuses and what to tell the user. `field` is
// the box to give the focus to: for the categories -1 is the type and 0
// to 3 the rating names; for the report 0 to 5 are the headings.
struct FieldProblem {
  int field = 0;
  std::string message;
};
inline constexpr int kCategoryTypeField = -1;

// OK in the Phase Categories editor: the type, then the four names in
// order, must hold more than blanks.
std::optional<FieldProblem> CheckCategories(std::string_view categoryType,
                                            const std::array<std::string, 4>& names);

// Report title and headings: keys, captions, limits.
inline constexpr std::array<std::string_view, 6> kHeadingLabels{
    "TITLE", "Heading1 ", "Heading2 ", "Heading3 ", "Heading4 ", "Heading5 "};
inline constexpr std::array<int, 6> kHeadingMaxLengths{32, 24, 41, 8, 8, 33};

// OK in the Report editor: headings 1 to 5 in order must hold more than
// blanks; the title may be empty.
std::optional<FieldProblem> CheckHeadings(const std::array<std::string, 6>& headings);

// The title "Default" offers: the category type with its first letter in
// capitals and the rest in lower case, then " Prediction".
std::string DefaultReportTitle(std::string_view categoryType);

// "Default" in the Report editor: a typed title stays, an empty one
// becomes the default title; headings 1 to 5 take the editor's defaults.
std::array<std::string, 6> DefaultHeadings(const std::array<std::string, 6>& current,
                                           std::string_view shownCategoryType);

}  // namespace quillmoor::settings
