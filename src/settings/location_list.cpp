/*
 * Reads the two location list formats into ListEntry records, measures and cuts UTF-8 names, and
 * derives what the Location window shows and stores. Both readers share readList, which strips
 * line endings and a leading byte-order mark, skips blank lines, and passes each line to csvEntry
 * or stationEntry; the first line that one rejects ends the list. DescribeEntry builds display
 * texts through LocationAbbreviation and ZoneOfEntry. CheckLocationForm validates the typed form
 * at OK, and FindPlace matches a typed name against a loaded list.
 */
#include "settings/location_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "settings/value_parse.h"

namespace quillmoor::settings {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A UTF-8 continuation byte carries no character of its own.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The whole text is one decimal number: optional sign, digits, a point,
// an exponent; blanks around it allowed, nothing else.
std::optional<double> strictNumber(std::string_view text) {
  std::string trimmed = TrimBlanks(text);
  std::string_view rest(trimmed);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // from_chars takes no leading plus, so the sign is removed above. This test also turns away a
  // second sign and texts such as inf or nan, which from_chars would otherwise read.
  if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) != 0 || rest.front() == '.')) {
    return std::nullopt;
  }
  double value = 0;
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value,
                                         std::chars_format::general);
  // The number must use up all the text, so 12abc fails, as does a value out of range.
  if (ec != std::errc() || ptr != rest.data() + rest.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string paddedName(std::string_view name) {
  // The name is cut to 80 characters first and then padded by character count, so a name with
  // accented letters has exactly 80 characters but more than 80 bytes.
  std::string kept = Utf8Prefix(name, kListNameLength);
  const std::size_t length = Utf8Length(kept);
  if (length < kListNameLength) kept.append(kListNameLength - length, ' ');
  return kept;
}

// One record of "location.csv": fields split at commas, a field possibly in
// double quotes (a doubled quote inside stands for one), blanks around
// unquoted fields dropped. Nothing when the line is malformed.
std::optional<std::vector<std::string>> splitCsvRecord(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  // Each pass reads one field and then its comma. A line ending in a comma gets an extra empty
  // field, and an empty line gives one empty field.
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          // A doubled quote inside quotes adds one quote and the field continues.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        field.push_back(line[i++]);
      }
      if (!closed) return std::nullopt;
      while (i < line.size() && isBlank(line[i])) ++i;
      // Only blanks may come between the closing quote and the comma; text such as "a"b fails the
      // whole record.
      if (i < line.size() && line[i] != ',') return std::nullopt;
    } else {
      // An unquoted field runs to the next comma, so it cannot contain one.
      const std::size_t comma = line.find(',', i);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      field = TrimBlanks(line.substr(i, end - i));
      i = end;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return fields;
}

std::optional<ListEntry> csvEntry(std::string_view line) {
  const auto fields = splitCsvRecord(line);
  // There must be exactly four fields: name, latitude, longitude and zone, with the coordinates in
  // ten-thousandths of a degree, so -338667 becomes -33.8667.
  if (!fields || fields->size() != 4) return std::nullopt;
  const auto lat = strictNumber((*fields)[1]);
  const auto lon = strictNumber((*fields)[2]);
  // The zone is cut to five characters before its numeric check, so only the kept part has to be a
  // number.
  const std::string zone = Utf8Prefix(TrimBlanks((*fields)[3]), kZoneFieldLength);
  if (!lat || !lon || !strictNumber(zone) || TrimBlanks((*fields)[0]).empty()) return std::nullopt;
  const double latitude = *lat / 10000.0;
  const double longitude = *lon / 10000.0;
  if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180) return std::nullopt;
  ListEntry entry;
  entry.name = paddedName((*fields)[0]);
  entry.latitude = static_cast<float>(latitude);
  entry.longitude = static_cast<float>(longitude);
  entry.zone = zone;
  return entry;
}

// One line of the station list, read by its fixed columns (counted from 1).
std::optional<ListEntry> stationEntry(std::string_view line) {
  // A line shorter than 29 characters has no name column.
  if (line.size() < 29) return std::nullopt;
  // Longitude in columns 1-8 and latitude in columns 13-19 are magnitudes, so negative numbers are
  // rejected. The letters in columns 10 and 21 give the signs, and any letter other than W or S
  // counts as east or north.
  const auto lon = strictNumber(line.substr(0, 8));
  const auto lat = strictNumber(line.substr(12, 7));
  const std::string name = TrimBlanks(line.substr(28));
  if (!lon || !lat || name.empty() || *lon < 0 || *lat < 0 || *lon > 180 || *lat > 90) {
    return std::nullopt;
  }
  ListEntry entry;
  entry.name = paddedName(name);
  entry.longitude = static_cast<float>(line[9] == 'W' ? -*lon : *lon);
  entry.latitude = static_cast<float>(line[20] == 'S' ? -*lat : *lat);
  entry.zone = "0";
  return entry;
}

template <typename ReadLine>
LocationList readList(std::istream& in, ReadLine readLine) {
  LocationList list;
  // fileFound is set even when the stream holds no lines; only readFile leaves it false, when the
  // file cannot be opened.
  list.fileFound = true;
  std::string line;
  bool first = true;
  // Reading stops after kMaxListEntries entries or at the first line readLine rejects, and the
  // entries read before it are kept. Blank lines are skipped and do not end the list.
  while (list.entries.size() < kMaxListEntries && std::getline(in, line)) {
    // Without this step, a CR left by CRLF line endings would reach the last field or the name
    // column.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
    first = false;
    if (TrimBlanks(line).empty()) continue;
    std::optional<ListEntry> entry = readLine(line);
    if (!entry) break;
    list.entries.push_back(std::move(*entry));
  }
  return list;
}

LocationList readFile(const std::string& path, LocationList (*reader)(std::istream&)) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return reader(in);
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
  // Every byte that is not a continuation byte counts once: Zürich is 7 bytes and 6 characters.
  std::size_t n = 0;
  for (const char c : text) {
    if (!isContinuation(c)) ++n;
  }
  return n;
}

std::string Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t seen = 0;
  // The cut falls at the start byte of the character after the last one kept, so that character
  // keeps its continuation bytes: Utf8Prefix of Zürich with 2 gives Zü. A text with no more
  // characters than asked comes back whole.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isContinuation(text[i])) {
      if (seen == characters) return std::string(text.substr(0, i));
      ++seen;
    }
  }
  return std::string(text);
}

std::string TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  // Only spaces and tabs count as blanks; a CR or other whitespace stays.
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string ListEntry::shownName() const { return TrimBlanks(name); }

LocationList ReadLocationCsv(std::istream& in) { return readList(in, csvEntry); }
LocationList ReadStationList(std::istream& in) { return readList(in, stationEntry); }
LocationList ReadLocationCsvFile(const std::string& path) { return readFile(path, ReadLocationCsv); }
LocationList ReadStationListFile(const std::string& path) { return readFile(path, ReadStationList); }

std::string LocationAbbreviation(std::string_view name) {
  // Characters, not bytes: split the first nine into their byte ranges.
  std::vector<std::string> chars;
  // Splits at most nine characters, each made of a start byte and its continuation bytes.
  for (std::size_t i = 0; i < name.size() && chars.size() < kShortNameLength;) {
    std::size_t j = i + 1;
    while (j < name.size() && isContinuation(name[j])) ++j;
    chars.emplace_back(name.substr(i, j - i));
    i = j;
  }
  std::string shortName;
  bool cut = false;
  // Searches backwards for the last comma, blank or open parenthesis and keeps the characters
  // before it.
  for (std::size_t k = chars.size(); k-- > 0;) {
    const std::string& c = chars[k];
    if (c == "," || c == " " || c == "(") {
      for (std::size_t m = 0; m < k; ++m) shortName.append(chars[m]);
      cut = true;
      break;
    }
  }
  // A cut that leaves fewer than six characters falls back to the first nine. Sydney, Australia
  // cuts at the blank to Sydney, and then loses the comma. Port Macquarie would cut to Port, which
  // is too short, so it becomes Port Macq.
  if (!cut || Utf8Length(shortName) < 6) shortName = Utf8Prefix(name, kShortNameLength);
  if (!shortName.empty() && shortName.back() == ',') shortName.pop_back();
  // Padding of a short list name is no part of the short name.
  while (!shortName.empty() && shortName.back() == ' ') shortName.pop_back();
  return shortName;
}

EntryZone ZoneOfEntry(std::string_view zoneText) {
  const double z = leadingNumber(TrimBlanks(zoneText));
  EntryZone zone;
  zone.sign = z < 0 ? "-" : "+";
  const double magnitude = std::fabs(z);
  // The whole hours come from the magnitude and the fraction is rounded to minutes: -3.5 gives -,
  // 3 and 30. A zero zone gets the + sign.
  zone.hours = static_cast<int>(std::floor(magnitude));
  zone.minutes = static_cast<int>(std::lround((magnitude - zone.hours) * 60.0));
  if (zone.minutes == 60) {  // 9.9999 is ten hours, not 9:60
    ++zone.hours;
    zone.minutes = 0;
  }
  return zone;
}

std::string EntryZoneText(const EntryZone& zone) {
  char buf[32];
  // Hours and minutes print with two digits each: sign -, 3, 30 prints gmt -03:30.
  std::snprintf(buf, sizeof buf, "gmt %s%02d:%02d", zone.sign.c_str(), zone.hours, zone.minutes);
  return buf;
}

EntryDisplay DescribeEntry(const ListEntry& entry) {
  EntryDisplay d;
  const double lat = static_cast<double>(entry.latitude);
  const double lon = static_cast<double>(entry.longitude);
  // The list holds single-precision degrees; shown with the four decimals
  // the file carries.
  const auto magnitude = [](double v) {
    return formatReal(std::round(std::fabs(v) * 10000.0) / 10000.0);
  };
  d.latitude = magnitude(lat);
  // Only a value above zero counts as north or east, so 0 shows as S, Southern Hemisphere, and as
  // W.
  d.latitudeDir = lat > 0 ? "N" : "S";
  d.hemisphere = lat > 0 ? "Northern Hemisphere" : "Southern Hemisphere";
  d.longitude = magnitude(lon);
  d.longitudeDir = lon > 0 ? "E" : "W";
  d.zone = ZoneOfEntry(entry.zone);
  d.zoneText = EntryZoneText(d.zone);
  d.abbreviation = LocationAbbreviation(entry.name);
  return d;
}

std::string ConvertDegreesMinutesSeconds(std::string_view text) {
  // Text without a colon is not parsed, so a plain decimal keeps its exact text.
  if (text.find(':') == std::string_view::npos) return std::string(text);
  const std::string trimmed = TrimBlanks(text);
  double parts[3] = {0, 0, 0};
  std::size_t start = 0;
  // Reads up to three colon-separated parts; anything after a third colon is ignored.
  for (int p = 0; p < 3 && start <= trimmed.size(); ++p) {
    const std::size_t colon = trimmed.find(':', start);
    const std::size_t end = colon == std::string::npos ? trimmed.size() : colon;
    parts[p] = leadingNumber(std::string_view(trimmed).substr(start, end - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  double value = parts[0];
  // Minutes and seconds are added only when positive. For example, 33:52:1 gives 33 + 52/60 +
  // 1/3600, about 33.8669.
  if (parts[1] > 0) value += parts[1] / 60.0;
  if (parts[2] > 0) value += parts[2] / 3600.0;
  return formatReal(value);
}

LocationCheck CheckLocationForm(const LocationForm& input) {
  LocationCheck check;
  check.form = input;
  LocationForm& form = check.form;
  // Each failure returns a copy of check with its message and focus, holding the form as converted
  // up to that point.
  const auto fail = [&check](std::string message, LocationField focus) {
    check.message = std::move(message);
    check.focus = focus;
    return check;
  };
  const std::string name = TrimBlanks(form.name);
  if (name.empty()) return fail(" Select or Enter a location", LocationField::List);
  // Conversion comes before the numeric checks, so a degrees:minutes:seconds entry can pass them,
  // and the returned form shows the decimal value.
  form.latitude = ConvertDegreesMinutesSeconds(form.latitude);
  form.longitude = ConvertDegreesMinutesSeconds(form.longitude);
  // Longitude is checked before latitude, so when both are wrong the message and the focus name
  // the longitude.
  const auto lon = strictNumber(form.longitude);
  if (!lon) return fail("Longitude must be numeric", LocationField::Longitude);
  if (*lon < -180 || *lon > 180) return fail("Not a valid Longitude", LocationField::Longitude);
  const auto lat = strictNumber(form.latitude);
  if (!lat) return fail("Latitude must be numeric", LocationField::Latitude);
  if (*lat < -90 || *lat > 90) return fail("Not a valid Latitude", LocationField::Latitude);

  // A blank abbreviation becomes the first nine characters of the trimmed name.
  if (TrimBlanks(form.abbreviation).empty()) form.abbreviation = Utf8Prefix(name, kShortNameLength);
  check.ok = true;
  // The stored sign comes from the direction button applied to the typed number, and the
  // hemisphere follows the N/S button alone.
  check.place.latitude = form.latitudeDir == "N" ? *lat : -*lat;
  check.place.longitude = form.longitudeDir == "E" ? *lon : -*lon;
  check.place.name = name;
  check.place.abbreviation = form.abbreviation;
  check.place.hemisphere = form.latitudeDir == "N" ? "N" : "S";
  return check;
}

}  // namespace quillmoor::settings

namespace quillmoor::settings {

namespace {

// Only ASCII letters are folded; other bytes, including UTF-8 sequences, are compared as they are.
std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Computes Levenshtein distance using a single row. diagonal holds the previous row's value at j-1
// before that value is overwritten. For example, sydny to sydne is 1.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

PlaceLookup FindPlace(const LocationList& list, std::string_view name) {
  constexpr std::size_t kMostSuggestions = 5;
  PlaceLookup found;
  // Leading and trailing blanks are dropped and the case is folded before any comparison.
  const std::string wanted = folded(TrimBlanks(name));
  std::vector<const ListEntry*> prefixed;
  std::vector<const ListEntry*> containing;
  for (const ListEntry& entry : list.entries) {
    const std::string shown = folded(entry.shownName());
    // The first exact match in list order is returned at once, before prefix matches are counted.
    if (shown == wanted) {
      found.entry = &entry;
      return found;
    }
    if (shown.rfind(wanted, 0) == 0) prefixed.push_back(&entry);
    if (shown.find(wanted) != std::string::npos) containing.push_back(&entry);
  }
  // An empty text is a prefix of every name, so the emptiness test keeps a one-entry list from
  // being picked by an empty name.
  if (prefixed.size() == 1 && !wanted.empty()) {
    found.entry = prefixed.front();
    return found;
  }
  found.ambiguous = prefixed.size() > 1;
  // Suggestions come from the prefix matches, or else from the names that contain the text.
  std::vector<const ListEntry*> close = !prefixed.empty() ? prefixed : containing;
  if (close.empty()) {
    // Nothing shares the text: the names nearest to it in spelling.
    std::vector<std::pair<std::size_t, const ListEntry*>> ranked;
    for (const ListEntry& entry : list.entries) {
      const std::string shown = folded(entry.shownName());
      // Each name is cut to the byte length of the typed text before measuring, so typing the
      // start of a name ranks it near 0. stable_sort keeps list order among equal distances.
      ranked.emplace_back(editDistance(wanted, shown.substr(0, wanted.size())), &entry);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, entry] : ranked) close.push_back(entry);
  }
  // At most kMostSuggestions names are kept, in list order or in distance order.
  for (std::size_t i = 0; i < close.size() && i < kMostSuggestions; ++i) {
    found.suggestions.push_back(close[i]->shownName());
  }
  return found;
}

}  // namespace quillmoor::settings
