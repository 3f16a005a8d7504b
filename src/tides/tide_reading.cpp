/*
 * Reads the tide program's comma-separated output into the eight fixed rows of TideDisplay. The
 * first line gives the description or an error, one heading line is skipped, and each later
 * non-blank line of seven fields fills the next row. The rows form two pages of four:
 * ReadTideOutput resets them to the first page, flipPage swaps them, and clearRows empties the
 * texts without touching visibility or colour.
 */
#include "tides/tide_reading.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "settings/value_parse.h"

namespace quillmoor::tides {

namespace {

// One line at a time; a CR before the LF belongs to the line break.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) {
      return false;
    }
    const auto end = text_.find('\n', pos_);
    const auto stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(pos_, stop - pos_);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // When the text ends without a line break this passes the final character, so the next call
    // reports the end. A text ending in a line break yields no empty last line.
    pos_ = stop + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool blank(std::string_view s) { return trimmed(s).empty(); }

// Every comma starts a new field, so "a,,b" gives three fields and a trailing comma gives an empty
// last one.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const auto comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

std::string twoDigits(std::int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
  return buf;
}

// A number field: it must start with a number (after blanks).
bool numberField(std::string_view field, double& value) {
  // Unlike leadingNumber alone, which turns any text into 0, this rejects a field whose first
  // character after an optional sign and point is not a digit: ".5" and "-3" pass, "x" and "+"
  // fail.
  const auto t = trimmed(field);
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  if (i < t.size() && t[i] == '.') ++i;
  if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) {
    return false;
  }
  value = settings::leadingNumber(t);
  return true;
}

std::string shortest(double x) { return settings::formatReal(x == 0 ? 0.0 : x); }

}  // namespace

TideDisplay::TideDisplay() {
  for (std::size_t i = 4; i < rows.size(); ++i) {
    rows[i].visible = false;
  }
}

void TideDisplay::clearRows() {
  for (auto& row : rows) {
    row.time = " ";
    row.height = " ";
    row.type = " ";
  }
}

void TideDisplay::flipPage() {
  for (auto& row : rows) {
    row.visible = !row.visible;
  }
}

bool StartsWithError(std::string_view line) {
  constexpr std::string_view kError = "ERROR";
  if (line.size() < kError.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kError.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) != kError[i]) {
      return false;
    }
  }
  return true;
}

bool TideDisplay::showsError() const { return StartsWithError(description); }

std::string HeightText(double metres) {
  std::string out = shortest(metres);
  out.append("m / ");
  char feet[64];
  // Feet are metres times inches per metre over 12, so 1.45 gives 4.757..., printed "4.76". A
  // small negative value that prints as "-0.00" shows as "0.00".
  std::snprintf(feet, sizeof feet, "%.2f", metres * 39.370079 / 12);
  out.append(std::string_view(feet) == "-0.00" ? "0.00" : feet);
  out.append("ft");
  return out;
}

std::string CurrentText(double knots) {
  std::string out = shortest(knots);
  out.append(" knots");
  return out;
}

bool ReadTideOutput(std::string_view text, TideDisplay& display) {
  Lines lines(text);
  std::string_view line;
  if (!lines.next(line)) {
    return false;
  }
  // An error line from the program is kept whole as the status text and counts as a complete read.
  if (StartsWithError(line)) {
    display.description = std::string(line);
    return true;
  }
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) {
    return false;
  }
  display.description = std::string(line.substr(0, comma));

  if (!lines.next(line)) {
    return false;
  }
  // The line after the description is dropped. When it holds "Corrections:", the line after it is
  // dropped as well.
  if (line.find("Corrections:") != std::string_view::npos && !lines.next(line)) {
    return false;
  }

  for (std::size_t i = 0; i < display.rows.size(); ++i) {
    display.rows[i].visible = i < 4;
  }
  display.nextVisible = false;

  std::size_t n = 0;
  // Blank lines are skipped without using a row, and lines past the eighth row are never read; the
  // read still returns true.
  while (n < display.rows.size() && lines.next(line)) {
    if (blank(line)) {
      continue;
    }
    const auto f = splitFields(line);
    double hour = 0;
    double minute = 0;
    double value = 0;
    if (f.size() != 7 || !numberField(f[3], hour) || !numberField(f[4], minute) ||
        !numberField(f[5], value)) {
      return false;
    }
    TideRow& row = display.rows[n];
    ++n;
    row.time = twoDigits(settings::roundHalfEvenToInt(hour));
    row.time.append(":");
    row.time.append(twoDigits(settings::roundHalfEvenToInt(minute)));
    row.type = std::string(f[6]);
    const auto type = trimmed(f[6]);
    // The type is compared trimmed but stored as read. The caption ends as whichever kind the last
    // row was.
    if (type == "H") {
      display.caption = "Height";
      row.height = HeightText(value);
      row.colour = RowColour::White;
      continue;
    }
    row.colour = RowColour::Shaded;
    if (type == "L") {
      display.caption = "Height";
      row.height = HeightText(value);
    } else {
      // Only a current row from the fifth row on turns on the Next arrow; n already counts this
      // row.
      if (n > 4) {
        display.nextVisible = true;
      }
      display.caption = "Current";
      row.height = CurrentText(value);
      if (type == "S") {
        row.colour = RowColour::White;
      }
    }
  }
  return true;
}

}  // namespace quillmoor::tides
