/*
 * Writes and reads the six-line setting file. SettingFileText builds each line from store texts,
 * taking the colours, daylight flag and place from the values in force; ReadSettingFile pulls
 * fields one after another through FieldReader and counts the line groups it got whole;
 * ApplySettingFile saves exactly that many groups in file order. A reserved category type refuses
 * the file before any save, and every group but 4 and 6 also updates SettingsInForce.
 */
#include "settings/setting_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "settings/stored_values.h"
#include "settings/value_parse.h"

namespace quillmoor::settings {
namespace {

// Held in lower case because IsReservedCategoryType lowers the input before an exact comparison.
constexpr std::array<std::string_view, 6> kReservedCategoryTypes{
    "astronomy", "gardening", "hunting", "illumination", "tidal", "photography"};

constexpr std::array<const Key*, 4> kPatternKeys{&keys::kPatternFull, &keys::kPatternLast,
                                                 &keys::kPatternNew, &keys::kPatternFirst};

// Patterns are written empty when the user never stored one.
std::string storedOrEmpty(const SettingsStore& store, const Key& key) {
  // With an empty default a pattern never stored writes as "", and ApplySettingFile skips empty
  // patterns, so it stays unstored at the other end too.
  return store.read(key.section, key.key, "");
}

// Every double quote in the text is dropped: a"b is written "ab". A comma goes in front only when
// the line already holds a field.
void appendQuoted(std::string& line, std::string_view text) {
  if (!line.empty()) line.push_back(',');
  line.push_back('"');
  for (char c : text) {
    if (c != '"') line.push_back(c);
  }
  line.push_back('"');
}

void appendBare(std::string& line, std::string_view text) {
  if (!line.empty()) line.push_back(',');
  line.append(text);
}

void endLine(std::string& out, const std::string& line) {
  out.append(line);
  out.append("\r\n");
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Walks the fields of a setting file; line ends separate fields as commas do.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // Returns nothing at the end of the text or for an opening quote that never closes. Blanks are
  // skipped but line ends are not, so an empty line yields one empty field.
  std::optional<std::string> next() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    std::string field;
    if (text_[pos_] == '"') {
      // Only the quote is searched for, so a quoted field may hold commas and even line ends.
      const std::size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) return std::nullopt;  // no closing quote
      field.assign(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      // Whatever stands between the closing quote and the separator is not
      // part of any field.
      while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
    } else {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
      // Trailing blanks are trimmed here and leading ones were skipped above: "  12.5 ," gives
      // "12.5".
      std::string_view raw = text_.substr(start, pos_ - start);
      while (!raw.empty() && isBlank(raw.back())) raw.remove_suffix(1);
      field.assign(raw);
    }
    skipSeparator();
    return field;
  }

 private:
  // Consumes at most one separator: a comma, CR LF, a lone CR or a lone LF.
  void skipSeparator() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == ',') {
      ++pos_;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A numeric field must be a plain decimal number and nothing else.
std::optional<double> parseNumber(const std::string& field) {
  // strtod must consume the whole field and give a finite value: "1e3" reads 1000, "1.2.3" passes
  // the filter but strtod stops at the second dot, and "1e999" overflows to infinity.
  if (field.empty()) return std::nullopt;
  const bool allowed = std::all_of(field.begin(), field.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
           c == 'e' || c == 'E';
  });
  if (!allowed) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  if (end != field.c_str() + field.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A colour field read as a number; a value that is no colour keeps the swatch.
std::uint32_t colorOf(std::string_view text, std::uint32_t current) {
  // The negated range test sends a NaN to the current colour too; 16777216, one past the range,
  // also keeps it.
  const double value = leadingNumber(text);
  if (!(value >= 0 && value <= 0xFFFFFF)) return current;
  return static_cast<std::uint32_t>(value);
}

void readLines(FieldReader& reader, SettingFileReading& out) {
  SettingFileContents& c = out.contents;
  std::optional<std::string> f;
  const auto take = [&](std::string& into) {
    f = reader.next();
    if (!f) return false;
    into = std::move(*f);
    return true;
  };

  if (!take(c.categoryType)) return;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!take(c.categoryNames[i]) || !take(c.colorTexts[i])) return;
  }
  out.completeLines = 1;

  if (!take(c.full) || !take(c.last) || !take(c.newMoon) || !take(c.first) ||
      !take(c.hemisphere) || !take(c.phaseTiming)) {
    return;
  }
  out.completeLines = 2;

  if (!take(c.zoneHours) || !take(c.zoneMinutes) || !take(c.zoneSign)) return;
  out.completeLines = 3;

  for (std::string& heading : c.headings) {
    if (!take(heading)) return;
  }
  out.completeLines = 4;

  std::string dst, lon, lat;
  if (!take(dst) || !take(lon) || !take(lat)) return;
  // The three numbers are parsed only after their fields are read; an unreadable one stops here
  // with completeLines still 4.
  const auto dstValue = parseNumber(dst);
  const auto lonValue = parseNumber(lon);
  const auto latValue = parseNumber(lat);
  if (!dstValue || !lonValue || !latValue) return;
  if (!take(c.locationName) || !take(c.locationAbbrev)) return;
  // The flag is 0 or 1: any other whole number means "on".
  c.daylightSaving = std::lround(*dstValue) != 0 ? 1 : 0;
  c.longitude = *lonValue;
  c.latitude = *latValue;
  out.completeLines = 5;

  if (!take(c.majorPeriod) || !take(c.minorPeriod) || !take(c.activityAdjustment) ||
      !take(c.lunitidalAdjustment)) {
    return;
  }
  out.completeLines = 6;
}

}  // namespace

// Only the last three characters are compared, so "PRD" alone or "notes.xprd" also pass.
bool IsSettingFileName(std::string_view fileName) {
  if (fileName.size() < 3) return false;
  const std::string_view tail = fileName.substr(fileName.size() - 3);
  return std::toupper(static_cast<unsigned char>(tail[0])) == 'P' &&
         std::toupper(static_cast<unsigned char>(tail[1])) == 'R' &&
         std::toupper(static_cast<unsigned char>(tail[2])) == 'D';
}

// Blanks are not trimmed: "Hunting" is reserved, " hunting" is not.
bool IsReservedCategoryType(std::string_view categoryType) {
  std::string lower(categoryType);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return std::find(kReservedCategoryTypes.begin(), kReservedCategoryTypes.end(), lower) !=
         kReservedCategoryTypes.end();
}

// Most texts come from the store with catalogue defaults; colours, daylight flag and place come
// from inForce. A colour is written with a leading space: 255 becomes " 255".
std::string SettingFileText(const SettingsStore& store, const SettingsInForce& inForce) {
  std::string out;
  std::string line;

  appendQuoted(line, store.read(keys::kCategoryType));
  for (std::size_t i = 0; i < 4; ++i) {
    appendQuoted(line, store.read(keys::kCategoryNames[i]));
    std::string color = " ";
    color.append(std::to_string(inForce.colors[i]));
    appendQuoted(line, color);
  }
  endLine(out, line);

  line.clear();
  for (const Key* key : kPatternKeys) appendQuoted(line, storedOrEmpty(store, *key));
  appendQuoted(line, store.read(keys::kHemisphere));
  appendQuoted(line, store.read(keys::kPhaseTiming));
  endLine(out, line);

  line.clear();
  appendQuoted(line, store.read(keys::kTimeZoneHrs));
  appendQuoted(line, store.read(keys::kTimeZoneMin));
  appendQuoted(line, store.read(keys::kTimeZoneSgn));
  endLine(out, line);

  line.clear();
  for (const Key& heading : keys::kHeadingsInSettingFiles) appendQuoted(line, store.read(heading));
  endLine(out, line);

  line.clear();
  appendBare(line, inForce.zone.daylightSaving != 0 ? "1" : "0");
  appendBare(line, formatReal(inForce.location.longitude));
  appendBare(line, formatReal(inForce.location.latitude));
  appendQuoted(line, inForce.location.name);
  appendQuoted(line, inForce.location.abbreviation);
  endLine(out, line);

  line.clear();
  appendQuoted(line, store.read(keys::kActivityMajorPeriod));
  appendQuoted(line, store.read(keys::kActivityMinorPeriod));
  appendQuoted(line, store.read(keys::kActivityTimeAdjustment));
  appendQuoted(line, store.read(keys::kLunitidalAdjustment));
  endLine(out, line);
  return out;
}

SettingFileReading ReadSettingFile(std::string_view text) {
  SettingFileReading reading;
  FieldReader reader(text);
  readLines(reader, reading);
  return reading;
}

SettingFileApplied ApplySettingFile(const SettingFileReading& reading, SettingsStore& store,
                                    SettingsInForce& inForce) {
  SettingFileApplied applied;
  const SettingFileContents& c = reading.contents;
  if (reading.completeLines < 1) return applied;
  // Checked before any save, so a refused file leaves the store as it was.
  if (IsReservedCategoryType(c.categoryType)) {
    applied.outcome = SettingFileOutcome::Refused;
    return applied;
  }

  for (std::size_t i = 0; i < 4; ++i) {
    // The colour text is saved as read, while the swatch in force changes only when colorOf
    // accepts the value.
    store.save(keys::kCategoryNames[i], c.categoryNames[i]);
    inForce.colors[i] = colorOf(c.colorTexts[i], inForce.colors[i]);
    store.save(keys::kCategoryColors[i], c.colorTexts[i]);
  }
  store.save(keys::kCategoryType, c.categoryType);
  applied.linesApplied = 1;
  if (reading.completeLines < 2) return applied;

  const std::array<const std::string*, 4> patterns{&c.full, &c.last, &c.newMoon, &c.first};
  for (std::size_t i = 0; i < 4; ++i) {
    // An empty pattern saves nothing, so the stored pattern for that phase stays.
    if (!patterns[i]->empty()) store.save(*kPatternKeys[i], *patterns[i]);
  }
  // An empty hemisphere counts as "N"; any text but "N", "n" included, becomes "S", and only the
  // normalised value is saved.
  const std::string hemisphere = c.hemisphere.empty() ? "N" : c.hemisphere;
  inForce.location.hemisphere = hemisphere == "N" ? "N" : "S";
  store.save(keys::kHemisphere, inForce.location.hemisphere);
  // Only the first character is kept, empty meaning "N"; timing is on for anything else, so "Yes"
  // saves "Y" and turns it on.
  const std::string timing = c.phaseTiming.empty() ? "N" : c.phaseTiming.substr(0, 1);
  inForce.phaseTiming = timing != "N";
  store.save(keys::kPhaseTiming, timing);
  applied.linesApplied = 2;
  if (reading.completeLines < 3) return applied;

  store.save(keys::kTimeZoneHrs, c.zoneHours);
  store.save(keys::kTimeZoneMin, c.zoneMinutes);
  store.save(keys::kTimeZoneSgn, c.zoneSign);
  // In force as the next start-up will read them: a number outside the
  // zone's range would otherwise run the month with an impossible offset.
  inForce.zone.hours = ReadStoredInteger(store, keys::kTimeZoneHrs);
  inForce.zone.minutes = ReadStoredInteger(store, keys::kTimeZoneMin);
  // The sign goes in force normalised as ReadTimeZone does, while the store keeps the text as
  // read.
  inForce.zone.sign = c.zoneSign == "-" ? "-" : "+";
  applied.linesApplied = 3;
  if (reading.completeLines < 4) return applied;

  for (std::size_t i = 0; i < c.headings.size(); ++i) {
    store.save(keys::kHeadingsInSettingFiles[i], c.headings[i]);
  }
  applied.linesApplied = 4;
  if (reading.completeLines < 5) return applied;

  inForce.zone.daylightSaving = c.daylightSaving;
  inForce.location.name = c.locationName;
  inForce.location.abbreviation = c.locationAbbrev;
  store.save(keys::kDayLightSaving, c.daylightSaving != 0 ? "1" : "0");
  store.save(keys::kLongitude, formatReal(c.longitude));
  store.save(keys::kLatitude, formatReal(c.latitude));
  // A place off the globe is in force as the next start-up reads it.
  inForce.location.longitude = ReadStoredNumber(store, keys::kLongitude);
  inForce.location.latitude = ReadStoredNumber(store, keys::kLatitude);
  store.save(keys::kLocationDesc, c.locationName);
  store.save(keys::kLocationAbbrev, c.locationAbbrev);
  applied.linesApplied = 5;
  if (reading.completeLines < 6) return applied;

  store.save(keys::kActivityMajorPeriod, c.majorPeriod);
  store.save(keys::kActivityMinorPeriod, c.minorPeriod);
  store.save(keys::kActivityTimeAdjustment, c.activityAdjustment);
  store.save(keys::kLunitidalAdjustment, c.lunitidalAdjustment);
  applied.linesApplied = 6;
  // Only a run through all six groups reaches Complete; every earlier return keeps Partial.
  applied.outcome = SettingFileOutcome::Complete;
  return applied;
}

}  // namespace quillmoor::settings
