/*
 * Turns the stored settings into per-day reports and writes ranges of them as CSV, JSON or
 * iCalendar. A MonthView holds one month's model, computed once, together with the place and zone
 * read from the same store. ComputeDayReport builds the solunar input from that month's day cell
 * and phase slots, runs the day and period computations on a fresh state, and collects the texts
 * in kDayFields order. DayReporter keeps the last month so consecutive days share it. A
 * RangeWriter writes its header when constructed, one record per add(), and its closing text in
 * finish(), so the calls must come in that order.
 */
#include "cli/day_report.h"

#include <cstdio>

#include "astro/solunar_day.h"
#include "astro/solunar_periods.h"
#include "cli/output_format.h"
#include "predict/navigation.h"
#include "settings/stored_values.h"
#include "settings/value_parse.h"

namespace quillmoor::cli {
namespace {

// Labels of the day command and keys of the range records, in print order,
// each with the text it shows: a field of the day, a period, or (neither)
// the moon picture's index.
struct TextField {
  const char* key;
  const char* label;
  // Member pointers into the day or the periods: at most one is set, and when neither is set
  // fieldText prints the moon picture's index.
  std::string astro::SolunarDay::*day = nullptr;
  std::string astro::SolunarPeriods::*period = nullptr;
};

using D = astro::SolunarDay;
using P = astro::SolunarPeriods;
// The order here is the order of DayReport::texts, and labelled() reads labels from this table by
// the same index, so both stay in step only because ComputeDayReport fills texts from this table
// in order.
const TextField kDayFields[] = {
    {"shownDate", "Date", &D::SelectTxt},
    {"time", "Time", &D::TimeTxt},
    {"sunrise", "Sunrise", &D::SunRiseTxt},
    {"sunset", "Sunset", &D::SunSetTxt},
    {"sunTransit", "Sun transit", &D::SunTransitTxt},
    {"civilBegin", "Civil twilight begins", &D::SunRiseCivilTxt},
    {"civilEnd", "Civil twilight ends", &D::SunSetCivilTxt},
    {"nauticalBegin", "Nautical twilight begins", &D::SunRiseNautTxt},
    {"nauticalEnd", "Nautical twilight ends", &D::SunSetNautTxt},
    {"astroBegin", "Astro twilight begins", &D::SunRiseAstroTxt},
    {"astroEnd", "Astro twilight ends", &D::SunSetAstroTxt},
    {"sunAltitude", "Sun altitude", &D::AltitudTxt},
    {"sunAzimuth", "Sun azimuth", &D::AzimthTxt},
    {"sunDirection", "Sun direction", &D::SunAziDirTxt},
    {"moonrise", "Moonrise", &D::MoonRiseTxt},
    {"moonset", "Moonset", &D::MoonSetTxt},
    {"moonTransit", "Moon transit", &D::MoonTransitTxt},
    {"moonAltitude", "Moon altitude", &D::MoonAltTxt},
    {"moonAzimuth", "Moon azimuth", &D::MoonAziTxt},
    {"moonDirection", "Moon direction", &D::MoonAziDirTxt},
    {"moonAgeText", "Moon age", &D::MoonAgeTxt},
    {"phase", "Phase", &D::MoonDescTxt},
    {"moonPicture", "Moon picture"},
    {"moonDistance", "Moon distance", &D::MoonDistTxt},
    {"major1", "Major period 1", nullptr, &P::MajorText1},
    {"major2", "Major period 2", nullptr, &P::MajorText2},
    {"minor1", "Minor period 1", nullptr, &P::MinorText1},
    {"minor2", "Minor period 2", nullptr, &P::MinorText2},
};

// The day member is tried first, then the period member; with neither set the number CurrentPhase
// is printed as text.
std::string fieldText(const TextField& field, const D& day, const P& periods) {
  if (field.day != nullptr) return day.*field.day;
  if (field.period != nullptr) return periods.*field.period;
  return std::to_string(day.CurrentPhase);
}

// For example, 2026, 3, 7 gives "2026-03-07".
std::string isoDate(int year, int month, int day) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

}  // namespace

// The three values are stored integers, read once so that every day of a range uses the same
// lengths and shift.
astro::PeriodSettings ReadPeriodSettings(const settings::SettingsStore& store) {
  astro::PeriodSettings p;
  p.MajorPeriodSteps = settings::ReadStoredInteger(store, settings::keys::kActivityMajorPeriod);
  p.MinorPeriodSteps = settings::ReadStoredInteger(store, settings::keys::kActivityMinorPeriod);
  p.ActivityShiftSteps = settings::ReadStoredInteger(store, settings::keys::kActivityTimeAdjustment);
  return p;
}

// The day's rating category is an index into the model's category names.
const std::string& MonthView::categoryName(int day) const {
  return model.categoryNames[static_cast<std::size_t>(model.ratings.category(day))];
}

// monthIndex counts from 0. The place and zone are read from the same store as the model, so the
// view's settings match the ones the ratings were computed with.
MonthView ComputeMonthView(const settings::SettingsStore& store, int monthIndex, int year) {
  const predict::MonthInputs inputs = predict::ReadMonthInputs(store, monthIndex, year, 0);
  return MonthView{predict::ComputeMonthModel(predict::PhaseTable{}, predict::InitializePhaseGradientArray(),
                                              store, inputs),
                   settings::ReadLocation(store), settings::ReadTimeZone(store)};
}

// A linear search over the pairs. An absent key returns a static empty string, so the reference
// stays valid, and callers such as addIcsEvents see an empty text.
const std::string& DayReport::text(const std::string& label) const {
  static const std::string kNone;
  for (const auto& [key, value] : texts) {
    if (key == label) return value;
  }
  return kNone;
}

// What was asked, with the settings in force, at the head of a JSON answer.
void WriteJsonRequest(JsonWriter& json, const settings::SettingsStore& store,
                  const std::vector<std::pair<std::string, std::string>>& asked) {
  const settings::LocationSetting place = settings::ReadLocation(store);
  const settings::TimeZoneSetting zone = settings::ReadTimeZone(store);
  char zoneText[16];
  // For example, sign "-", hours 4 and minutes 30 give "-04:30". Any sign other than "-" prints
  // '+'.
  std::snprintf(zoneText, sizeof zoneText, "%c%02d:%02d", zone.sign == "-" ? '-' : '+', zone.hours,
                zone.minutes);
  json.beginObject();
  for (const auto& [key, value] : asked) {
    if (key == "year" || key == "month") {
      // std::stoi throws on text that is not a number, so "year" and "month" must arrive as
      // digits.
      json.field(key, std::stoi(value));
    } else {
      json.field(key, value);
    }
  }
  json.key("latitude");
  json.number(place.latitude);
  json.key("longitude");
  json.number(place.longitude);
  json.field("zone", std::string(zoneText));
  json.key("daylightSaving");
  json.boolean(zone.daylightSaving != 0);
  json.field("hemisphere", std::string(1, place.northern() ? 'N' : 'S'));
  // Only a stored "N" gives "N"; any other text, empty included, gives "Y".
  json.field("timing", store.read(settings::keys::kPhaseTiming) == "N" ? "N" : "Y");
  json.field("location", place.name);
  json.endObject();
}

const MonthView& DayReporter::monthOf(int year, int month) {
  // The month argument counts from 1 and the model's index from 0, hence month - 1. The returned
  // reference is replaced by the next call for another month.
  if (!month_ || month_->model.year != year || month_->model.monthIndex != month - 1) {
    month_ = ComputeMonthView(store_, month - 1, year);
  }
  return *month_;
}

DayReport DayReporter::compute(int year, int month, int day, const TimeOfDay& time) {
  return ComputeDayReport(monthOf(year, month), periods_, year, month, day, time);
}

DayReport ComputeDayReport(const MonthView& view, const astro::PeriodSettings& periods, int year, int month,
                           int day, const TimeOfDay& time) {
  astro::SolunarInput in;
  in.year = year;
  in.month = month;
  in.day = day;
  in.moonAge = view.model.dayCell(day).moonAge;
  // The loop runs over in.phases, so the model's slots must hold at least that many entries.
  for (std::size_t i = 0; i < in.phases.size(); ++i) {
    const predict::PhaseSlot& slot = view.model.phases.slots[i];
    in.phases[i] = {slot.name, slot.dayNumber()};
  }
  in.latitude = view.place.latitude;
  in.longitude = view.place.longitude;
  in.hemisphere = view.place.northern() ? 'N' : 'S';
  in.zoneHours = view.zone.zoneHours();
  in.daylightHours = view.zone.daylightSaving;
  in.hour = time.hour;
  in.minute = time.minute;
  in.second = time.second;

  // A fresh state per day: nothing of one day may leak into the next.
  astro::SolunarState state;
  // The same state object goes first to the day computation and then to the periods, which also
  // take the moon transit text just computed, so these two calls keep this order.
  const astro::SolunarDay d = astro::RefreshSolunarInformation(state, in);
  const astro::SolunarPeriods p =
      astro::SolunarPeriodsOfDay(state, periods, year, month, day, in.zoneHours,
                                 in.daylightHours, in.longitude, in.latitude, d.MoonTransitTxt);

  DayReport r;
  r.date = isoDate(year, month, day);
  r.rating = view.model.ratings.text(day);
  r.category = view.categoryName(day);
  r.moonAge = in.moonAge;
  // The texts are pushed in table order, the order labelled() and the range keys rely on.
  for (const TextField& field : kDayFields) r.texts.emplace_back(field.key, fieldText(field, d, p));
  r.errorText = d.ErrorText;
  r.day = d;
  r.periods = p;
  r.periodSettings = periods;
  return r;
}

std::vector<std::pair<std::string, std::string>> DayReport::labelled() const {
  std::vector<std::pair<std::string, std::string>> out;
  // Indexes texts and kDayFields together and stops at the shorter of the two.
  for (std::size_t i = 0; i < texts.size() && i < std::size(kDayFields); ++i) {
    const auto& [key, text] = texts[i];
    // The picture's index means nothing on a terminal; the phase says it.
    if (key == "moonPicture") continue;
    // The window's "Age 15 days" after the label "Moon age".
    if (key == "moonAgeText" && text.rfind("Age ", 0) == 0) {
      // For example, "Age 15 days" becomes "15 days".
      out.emplace_back(kDayFields[i].label, text.substr(4));
      continue;
    }
    out.emplace_back(kDayFields[i].label, text);
  }
  return out;
}

// The first four keys come from the report's own fields in rangeValue. The rest are keys of
// kDayFields, looked up in texts, so a key missing from that table would print empty.
const std::vector<std::string>& RangeKeys() {
  static const std::vector<std::string> keys{
      "date",     "rating",        "category",    "moonAge",      "phase",         "sunrise",
      "sunset",   "sunTransit",    "civilBegin",  "civilEnd",     "nauticalBegin", "nauticalEnd",
      "astroBegin", "astroEnd",    "moonrise",    "moonset",      "moonTransit",   "major1",
      "major2",   "minor1",        "minor2"};
  return keys;
}

namespace {

std::string rangeValue(const DayReport& day, const std::string& key) {
  if (key == "date") return day.date;
  if (key == "rating") return day.rating;
  if (key == "category") return day.category;
  if (key == "moonAge") return std::to_string(day.moonAge);
  return day.text(key);
}

// "hh:mm" of a period text at `pos`, as minutes of the day; -1 when absent.
int periodMinutes(const std::string& text, std::size_t pos) {
  // A period text holds "hh:mm" at 0, a three-character joint at 5, and "hh:mm" at 8. For example,
  // "23:10 > 01:10" gives 1390 at 0 and 70 at 8.
  if (text.size() < pos + 5 || !astro::HoldsTime(std::string_view(text).substr(pos))) return -1;
  return std::stoi(text.substr(pos, 2)) * 60 + std::stoi(text.substr(pos + 3, 2));
}

// isoDay is "YYYY-MM-DD". A negative minutes value gives a date-only value. For example,
// "2026-12-31" with shift 1 and 70 minutes gives "20270101T011000".
std::string icsLocal(const std::string& isoDay, long long dayShift, int minutes) {
  // Through the day count, so month and year ends roll over.
  const predict::CivilDate date = predict::CivilFromDays(
      predict::DaysFromCivil(std::stoi(isoDay.substr(0, 4)), std::stoi(isoDay.substr(5, 2)),
                             std::stoi(isoDay.substr(8, 2))) +
      dayShift);
  const int y = date.year;
  const int m = date.month;
  const int d = date.day;
  char buf[64];
  if (minutes < 0) {
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  } else {
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d00", y, m, d, minutes / 60, minutes % 60);
  }
  return buf;
}

}  // namespace

RangeWriter::RangeWriter(std::ostream& out, std::string format, const settings::SettingsStore& store,
                         std::string utcStamp, const std::vector<std::pair<std::string, std::string>>& asked)
    : out_(out),
      format_(std::move(format)),
      zone_(settings::ReadTimeZone(store)),
      utcStamp_(std::move(utcStamp)) {
  // Any format other than "csv" or "json" is written as iCalendar.
  if (format_ == "csv") {
    const auto& keys = RangeKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) out_ << (i ? "," : "") << keys[i];
    out_ << "\r\n";
  } else if (format_ == "json") {
    out_ << "{\"request\":";
    JsonWriter json(out_);
    WriteJsonRequest(json, store, asked);
    // The days array is left open here; add() appends to it and finish() closes it.
    out_ << ",\n\"days\":[";
  } else {
    // A parameter value may not hold an unquoted colon, so the zone id is
    // built from the compact offset.
    const std::string tzid = "Quillmoor-GMT" + IcsOffset(zone_.offsetSeconds());
    // For example, 36000 seconds gives "+1000" and the id "Quillmoor-GMT+1000". The zone has one
    // standard part with the same offset from and to, so events in it see no daylight change. The
    // offset is the one in force when the writer was built.
    const std::string offset = IcsOffset(zone_.offsetSeconds());
    for (const std::string& line :
         {std::string("BEGIN:VCALENDAR"), std::string("VERSION:2.0"),
          std::string("PRODID:-//Quillmoor//quillmoor-cli//EN"), std::string("CALSCALE:GREGORIAN"),
          std::string("BEGIN:VTIMEZONE"), "TZID:" + tzid, std::string("BEGIN:STANDARD"),
          std::string("DTSTART:19700101T000000"), "TZOFFSETFROM:" + offset, "TZOFFSETTO:" + offset,
          "TZNAME:" + zone_.ZoneCodeText(), std::string("END:STANDARD"), std::string("END:VTIMEZONE")}) {
      out_ << IcsFold(line) << "\r\n";
    }
  }
}

void RangeWriter::add(const DayReport& day) {
  const auto& keys = RangeKeys();
  if (format_ == "csv") {
    for (std::size_t i = 0; i < keys.size(); ++i) out_ << (i ? "," : "") << CsvField(rangeValue(day, keys[i]));
    out_ << "\r\n";
  } else if (format_ == "json") {
    // first_ puts the comma before every record but the first.
    out_ << (first_ ? "\n" : ",\n");
    JsonWriter json(out_);
    json.beginObject();
    for (const std::string& key : keys) {
      if (key == "moonAge") {
        // The moon age is a JSON number; every other key is a string.
        json.field(key, day.moonAge);
      } else {
        json.field(key, rangeValue(day, key));
      }
    }
    json.endObject();
  } else {
    addIcsEvents(day);
  }
  first_ = false;
}

void RangeWriter::addIcsEvents(const DayReport& day) {
  // This must match the TZID written in the constructor's VTIMEZONE, or the events would name a
  // zone the calendar does not define.
  const std::string tzid = "Quillmoor-GMT" + IcsOffset(zone_.offsetSeconds());
  // For example, "2026-03-07" becomes "20260307". Joined with the period key, it gives UIDs such
  // as "20260307-major1@quillmoor", one per day and period.
  const std::string compact = day.date.substr(0, 4) + day.date.substr(5, 2) + day.date.substr(8, 2);
  auto event = [&](const std::string& uid, const std::string& start, const std::string& end,
                   const std::string& summary, bool allDay) {
    // Timed events carry the zone id; the all-day event uses a plain date.
    const std::string prop = allDay ? ";VALUE=DATE:" : ";TZID=" + tzid + ":";
    for (const std::string& line : {std::string("BEGIN:VEVENT"), "UID:" + uid + "@quillmoor",
                                    "DTSTAMP:" + utcStamp_, "DTSTART" + prop + start, "DTEND" + prop + end,
                                    "SUMMARY:" + IcsEscape(summary), std::string("END:VEVENT")}) {
      out_ << IcsFold(line) << "\r\n";
    }
  };
  const struct {
    const char* key;
    const char* what;
  } periods[] = {{"major1", "Major period"}, {"major2", "Major period"},
                 {"minor1", "Minor period"}, {"minor2", "Minor period"}};
  for (const auto& period : periods) {
    const std::string& text = day.text(period.key);
    const int start = periodMinutes(text, 0);
    const int end = periodMinutes(text, 8);
    if (start < 0 || end < 0) continue;  // empty or "No Moon"
    // "<": began the day before; ">": runs on into the next day.
    const std::string joint = text.substr(5, 3);
    // For example, "23:10 > 01:10" on 2026-12-31 starts that day and ends at 01:10 on 2027-01-01.
    const long long startShift = joint == " < " ? -1 : 0;
    const long long endShift = joint == " > " ? 1 : 0;
    event(compact + "-" + period.key, icsLocal(day.date, startShift, start), icsLocal(day.date, endShift, end),
          std::string(period.what) + " " + text, false);
  }
  // Only a rating of exactly "B" adds the all-day event. Its end is the next day's date, e.g.
  // 20260307 to 20260308.
  if (day.rating == "B") {
    event(compact + "-best", icsLocal(day.date, 0, -1), icsLocal(day.date, 1, -1),
          "Best day (" + day.category + ")", true);
  }
}

void RangeWriter::finish() {
  if (format_ == "json") {
    // With no day added, first_ is still true and the days array closes empty. CSV needs no
    // closing text.
    out_ << (first_ ? "]}\n" : "\n]}\n");
  } else if (format_ == "ics") {
    out_ << "END:VCALENDAR\r\n";
  }
}

}  // namespace quillmoor::cli
