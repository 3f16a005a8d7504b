/*
 * Turns setting texts into numbers and numbers back into text. leadingNumber scans a sign, digits
 * and one point by hand, then passes only those characters to std::from_chars. roundHalfEven and
 * its integer forms round the result. formatReal prints a double through snprintf and strtod and
 * rewrites the scientific text as plain decimal.
 */
#include "settings/value_parse.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillmoor::settings {

double leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  // A plus sign is dropped. A minus is kept only to be stepped over before from_chars and applied
  // again to its result.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number.push_back('-');
    ++i;
  }
  bool sawDigit = false;
  bool sawPoint = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number.push_back(c);
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      number.push_back(c);
      sawPoint = true;
    } else {
      break;
    }
  }
  // A sign or point with no digit after it, as in "-." or "+x", gives 0.
  if (!sawDigit) return 0.0;
  double value = 0.0;
  const char* first = number.data();
  if (*first == '-') ++first;
  std::from_chars(first, number.data() + number.size(), value);
  return number.front() == '-' ? -value : value;
}

double roundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1.0;
  // For an exact half such as -2.5, the floor is -3 and fmod(-3, 2) is -1, not 0, so the odd floor
  // is passed over and -2 comes back.
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::int64_t roundHalfEvenToInt(double x) {
  const double r = roundHalfEven(x);
  if (!(r > -9.2e18 && r < 9.2e18)) return 0;  // NaN or out of range
  return static_cast<std::int64_t>(r);
}

std::int64_t leadingInteger(std::string_view text) { return roundHalfEvenToInt(leadingNumber(text)); }

namespace {

// Plain decimal text of a number printed as "%.*e": the mantissa's digits
// placed by the exponent, trailing zeros after the point dropped.
std::string plainDecimal(const char* scientific) {
  std::string_view text(scientific);
  std::string out;
  if (!text.empty() && text.front() == '-') {
    out.push_back('-');
    text.remove_prefix(1);
  }
  // With "1.2500e+01", the digits "12500" lose their trailing zeros to "125" and exponent 1 puts
  // two digits before the point, giving "12.5". "2.5e-03" gives "0." plus two zeros plus "25",
  // which is "0.0025".
  const std::size_t e = text.find('e');
  std::string digits;
  for (const char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const long exponent = std::strtol(std::string(text.substr(e + 1)).c_str(), nullptr, 10);
  if (exponent < 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits);
    return out;
  }
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) {
    out.append(digits);
    out.append(whole - digits.size(), '0');
  } else {
    out.append(digits, 0, whole);
    out.push_back('.');
    out.append(digits, whole, std::string::npos);
  }
  return out;
}

}  // namespace

std::string formatReal(double x) {
  if (x == 0.0 || !std::isfinite(x)) return "0";
  // The number as 15 significant digits carry it, then the fewest digits
  // that give back the same number.
  char buf[64];
  // Take 0.1 + 0.2, stored as 0.30000000000000004: fifteen digits read back as 0.3, and one digit,
  // "3e-01", already gives 0.3, so the text is "0.3".
  std::snprintf(buf, sizeof buf, "%.14e", x);
  const double target = std::strtod(buf, nullptr);
  for (int digits = 1; digits < 15; ++digits) {
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "%.*e", digits - 1, x);
    if (std::strtod(shorter, nullptr) == target) return plainDecimal(shorter);
  }
  return plainDecimal(buf);
}

}  // namespace quillmoor::settings
