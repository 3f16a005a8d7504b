/*
 * Gathers and prints one day's tide rows. ComputeTides fills a TideRequest from the date and the
 * stored location and time zone, then runs ActivateTides with a new cache. The source's fetch is
 * wired in only when there is a source, and the command text is kept only when the activation
 * returns Fetch. rowCount counts the rows whose time is not a single blank, and WriteTides prints
 * that many rows from the start of the display. The output is JSON or CSV when asked, and aligned
 * text for any other format string.
 */
#include "cli/tides_report.h"

#include <cstdio>

#include "cli/output_format.h"
#include "settings/catalogue.h"
#include "settings/place.h"
#include "tides/tide_activation.h"

namespace quillmoor::cli {

namespace {

// Only spaces are removed, from both ends; "  Height " gives "Height", and an empty or all-space
// text gives an empty string.
std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string dateText(const tides::TideRequest& r) {
  char buf[32];
  // 2007, 3 and 5 give "2007-03-05".
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", r.year, r.month, r.day);
  return buf;
}

// A text at least as long as the width is returned whole, so it runs into the next column.
std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

int TidesReport::rowCount() const {
  int n = 0;
  for (const auto& row : display.rows) {
    // A single blank in the time marks an empty row, the same mark EffectTexts writes when there
    // are no tides.
    if (row.time != " ") ++n;
  }
  return n;
}

TidesReport ComputeTides(const settings::SettingsStore& store, int year, int month, int day,
                         TideSource* source) {
  TidesReport report;
  const settings::TimeZoneSetting zone = settings::ReadTimeZone(store);
  auto& r = report.request;
  r.year = year;
  r.month = month;
  r.day = day;
  r.location = store.read(settings::keys::kLocationDesc);
  r.zoneSign = zone.sign;
  r.zoneHours = zone.hours;
  r.zoneMinutes = zone.minutes;
  r.daylightHours = zone.daylightSaving;

  // Each call builds its own TideCache, so calls share no cache state.
  tides::TideCache fresh;
  tides::TideSteps steps;
  if (source) {
    // The lambda holds the source pointer; without a source, steps.fetch is left unset.
    steps.fetch = [source](const tides::TideCommand& c, tides::TideDisplay& d) { source->fetch(c, d); };
  }
  tides::TideCommand command;
  // Without a source, the program and output paths passed on are empty strings.
  if (tides::ActivateTides(fresh, r, source ? source->programPath() : std::string(),
                           source ? source->outputPath() : std::string(), report.display, steps,
                           &command) == tides::TideStep::Fetch) {
    report.command = command.text;
  }
  return report;
}

void WriteTides(std::ostream& out, const std::string& format, const TidesReport& report) {
  const auto& d = report.display;
  const std::string date = dateText(report.request);
  const std::string caption = trimmed(d.caption);
  const std::string zone = tides::ZoneArgument(report.request);
  const int rows = report.rowCount();
  if (format == "json") {
    JsonWriter json(out);
    json.beginObject();
    json.field("date", date);
    json.field("location", report.request.location);
    json.field("zone", zone);
    json.field("description", d.description);
    json.field("caption", caption);
    json.key("rows");
    json.beginArray();
    for (int i = 0; i < rows; ++i) {
      const auto& row = d.rows[static_cast<std::size_t>(i)];
      json.beginObject();
      json.field("time", row.time);
      // A caption of "Current" renames the height field to "current"; the caption is compared
      // after trimming.
      json.field(caption == "Current" ? "current" : "height", row.height);
      json.field("type", row.type);
      json.endObject();
    }
    json.endArray();
    json.field("command", report.command);
    json.endObject();
    out << '\n';
    return;
  }
  if (format == "csv") {
    out << "date,description,time," << (caption == "Current" ? "current" : "height") << ",type\n";
    for (int i = 0; i < rows; ++i) {
      const auto& row = d.rows[static_cast<std::size_t>(i)];
      // The date and time go out as they are, while the description, height and type pass through
      // CsvField.
      out << date << ',' << CsvField(d.description) << ',' << row.time << ',' << CsvField(row.height) << ','
          << CsvField(row.type) << '\n';
    }
    return;
  }
  out << "Tides " << date << "  " << report.request.location << "  " << zone << '\n';
  out << d.description << '\n';
  // With no rows, the text output stops after the description, with no column heading.
  if (rows == 0) return;
  // Columns are 7 and 18 characters wide, the type taking the rest of the line.
  out << '\n' << padded("Time", 7) << padded(caption, 18) << "Type\n";
  for (int i = 0; i < rows; ++i) {
    const auto& row = d.rows[static_cast<std::size_t>(i)];
    out << padded(row.time, 7) << padded(row.height, 18) << row.type << '\n';
  }
}

}  // namespace quillmoor::cli
