/*
 * Text writers for the command line's structured output. JsonWriter streams JSON, keeping one
 * "nothing written yet" flag per open object or array and a flag for a value pending after a key,
 * so separate() alone decides where commas go. The free functions escape text for JSON, CSV and
 * iCalendar, fold long iCalendar lines, and format UTC offsets.
 */
#include "cli/output_format.h"

#include <charconv>
#include <cmath>

#include <cstdio>

namespace quillmoor::cli {

void JsonWriter::separate() {
  // A value right after its key takes no comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // Outside any object or array nothing is written; inside one, every item but the first gets a
  // comma.
  if (!first_.empty()) {
    if (!first_.back()) out_ << ',';
    first_.back() = false;
  }
}

void JsonWriter::open(char c) {
  separate();
  out_ << c;
  first_.push_back(true);
}

void JsonWriter::close(char c) {
  out_ << c;
  // The flag stack requires each close to match an earlier open.
  first_.pop_back();
}

void JsonWriter::key(std::string_view name) {
  separate();
  out_ << '"' << JsonEscape(name) << "\":";
  afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
  separate();
  out_ << '"' << JsonEscape(text) << '"';
}

void JsonWriter::value(long long number) {
  separate();
  out_ << number;
}

void JsonWriter::number(double x) {
  separate();
  // The shortest text that reads back as the same number.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  out_ << (ec == std::errc() && std::isfinite(x) ? std::string_view(buf, static_cast<std::size_t>(end - buf))
                                                 : std::string_view("null"));
}

void JsonWriter::boolean(bool b) {
  separate();
  out_ << (b ? "true" : "false");
}

std::string JsonEscape(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          s += buf;
        } else {
          s += c;
        }
    }
  }
  return s;
}

std::string CsvField(std::string_view text) {
  // For example, a"b becomes "a""b", and " 06:12" is quoted for its leading blank.
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string s = "\"";
  for (const char c : text) {
    if (c == '"') s += '"';
    s += c;
  }
  s += '"';
  return s;
}

std::string IcsEscape(std::string_view text) {
  std::string s;
  for (const char c : text) {
    // CR is dropped and LF becomes the two characters \n.
    if (c == '\\' || c == ';' || c == ',') {
      s += '\\';
      s += c;
    } else if (c == '\n') {
      s += "\\n";
    } else if (c != '\r') {
      s += c;
    }
  }
  return s;
}

std::string IcsFold(std::string_view line) {
  // Lines longer than 75 octets continue on the next line after a blank;
  // a UTF-8 sequence is never split.
  std::string out;
  std::size_t used = 0;
  std::size_t limit = 75;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(line[i]);
    // The lead byte sets the sequence length, so the bytes of one character are appended together.
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    // The first line holds 75 octets; each later line holds 74 after its leading blank. For
    // example, 80 ASCII characters give 75, a break and a blank, then 5.
    if (used + len > limit) {
      out += "\r\n ";
      used = 0;
      limit = 74;
    }
    out.append(line.substr(i, len));
    used += len;
    i += len;
  }
  return out;
}

std::string IcsOffset(std::int64_t offsetSeconds) {
  const char sign = offsetSeconds < 0 ? '-' : '+';
  const std::int64_t a = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  char buf[48];
  // Leftover seconds are dropped. For example, -16200 gives "-0430", and 0 gives "+0000".
  std::snprintf(buf, sizeof buf, "%c%02lld%02lld", sign, static_cast<long long>(a / 3600),
                static_cast<long long>((a % 3600) / 60));
  return buf;
}

}  // namespace quillmoor::cli
