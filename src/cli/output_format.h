// Writers for the command line's JSON, CSV and iCalendar output.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillmoor::cli {

// A small streaming JSON writer: commas and escapes are its business.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  void key(std::string_view name);
  void value(std::string_view text);
  void value(long long number);
  void number(double x);  // null when not finite
  void boolean(bool b);
  void field(std::string_view name, std::string_view text) { key(name); value(text); }
  void field(std::string_view name, const std::string& text) { key(name); value(std::string_view(text)); }
  void field(std::string_view name, const char* text) { key(name); value(std::string_view(text)); }
  void field(std::string_view name, int number) { key(name); value(static_cast<long long>(number)); }

 private:
  void open(char c);
  void close(char c);
  void separate();
  std::ostream& out_;
  std::vector<bool> first_;  // per open level: nothing written yet
  bool afterKey_ = false;
};

std::string JsonEscape(std::string_view text);

// A CSV field: quoted when it holds a comma, quote, line break or a blank at
// either end (the sun's markers begin with one).
std::string CsvField(std::string_view text);

// iCalendar (RFC 5545) text: escapes TEXT values and folds long lines.
std::string IcsEscape(std::string_view text);
std::string IcsFold(std::string_view line);

// "+1000", "-0430": a UTC offset as iCalendar writes it.
std::string IcsOffset(std::int64_t offsetSeconds);

}  // namespace quillmoor::cli
