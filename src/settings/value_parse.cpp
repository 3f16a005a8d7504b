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
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::int64_t roundHalfEvenToInt(double x) {
  const double r = roundHalfEven(x);
  if (!(r > -9.2e18 && r < 9.2e18)) return 0;  // NaN or out of range
  return static_cast<std::int64_t>(r);
}

std::int64_t leadingInteger(std::string_view text) { return roundHalfEvenToInt(leadingNumber(text)); }

std::string formatReal(double x) {
  if (x == 0.0 || !std::isfinite(x)) return "0";
  char full[64];
  std::snprintf(full, sizeof full, "%.15g", x);
  const double target = std::strtod(full, nullptr);
  for (int digits = 1; digits <= 15; ++digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    if (std::strtod(buf, nullptr) == target || digits == 15) {
      std::string s(buf);
      // %g may switch to exponent form; write plain decimals instead.
      if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.15f", x);
        s = buf;
        if (s.find('.') != std::string::npos) {
          while (s.back() == '0') s.pop_back();
          if (s.back() == '.') s.pop_back();
        }
      }
      return s;
    }
  }
  return "0";
}

}  // namespace quillmoor::settings
