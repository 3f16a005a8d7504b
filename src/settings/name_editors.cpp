/*
 * Checks the category and report editor texts, stopping at the first blank one with its focus
 * index and message, and builds the default report title and headings.
 */
#include "settings/name_editors.h"

#include <algorithm>
#include <cctype>

namespace quillmoor::settings {
namespace {

// Empty text is blank too, since all_of holds over no characters; only spaces and tabs count as
// blanks, so a newline is text.
bool blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::optional<FieldProblem> CheckCategories(std::string_view categoryType,
                                            const std::array<std::string, 4>& names) {
  if (blank(categoryType)) {
    return FieldProblem{kCategoryTypeField, "Enter text for CategoryType"};
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (blank(names[i])) {
      // Messages count from 1 and fields from 0: a blank names[2] gives field 2 and "Enter text
      // for Category3".
      std::string message = "Enter text for Category";
      message.append(std::to_string(i + 1));
      return FieldProblem{static_cast<int>(i), message};
    }
  }
  return std::nullopt;
}

std::optional<FieldProblem> CheckHeadings(const std::array<std::string, 6>& headings) {
  // The title at index 0 is never checked; here the index is the message number, so a blank
  // headings[1] gives "Heading1".
  for (std::size_t i = 1; i < headings.size(); ++i) {
    if (blank(headings[i])) {
      std::string message = "Enter text for Heading";
      message.append(std::to_string(i));
      return FieldProblem{static_cast<int>(i), message};
    }
  }
  return std::nullopt;
}

std::string DefaultReportTitle(std::string_view categoryType) {
  std::string title(categoryType);
  // "bASS" gives "Bass Prediction"; an empty type gives " Prediction".
  std::transform(title.begin(), title.end(), title.begin(), lower);
  if (!title.empty()) {
    title[0] = upper(title[0]);
  }
  title.append(" Prediction");
  return title;
}

std::array<std::string, 6> DefaultHeadings(const std::array<std::string, 6>& current,
                                           std::string_view shownCategoryType) {
  std::array<std::string, 6> headings;
  // A title of blanks is kept as typed; the current headings 1 to 5 are ignored.
  headings[0] = current[0].empty() ? DefaultReportTitle(shownCategoryType) : current[0];
  for (std::size_t i = 1; i < headings.size(); ++i) {
    headings[i] = std::string(keys::kHeadingsInEditor[i].defaultText);
  }
  return headings;
}

}  // namespace quillmoor::settings
