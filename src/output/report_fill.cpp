/*
 * Builds the two HTML solunar report pages. A template file's lines are joined, then each #name#
 * placeholder is replaced, in table order, by an HTML-escaped text of the day. Both reports share
 * the heading and sun and moon rows from commonReplacements. The solunar report adds the
 * tidal-range word, period start and end times, the activity texts and four tide rows. MakeReport
 * runs the steps through ReportFiles: read the template, join it, fill it with the caller's
 * ReportFill, then write the picture and the page, stopping with nothing at the first failure.
 */
#include "output/report_fill.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "predict/month_phases.h"

namespace quillmoor::output {
namespace {

using Replacement = std::pair<std::string_view, std::string>;

// Strips spaces and tabs from both ends, so "  H " gives "H". An empty or all-blank text gives an
// empty view.
std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Replaces every placeholder, in the order given, in the template's own
// text only: a replaced value is never searched again, so a value that
// happens to read like a placeholder ("#f05#" as a place name) stays text.
std::string replaceAll(std::string_view joinedTemplate, const std::vector<Replacement>& table) {
  // The page as a list of pieces: spans of the template still to be
  // searched, or the escaped value of a table row. Spans point into the
  // template, so a pass over a row that does not occur copies nothing.
  struct Piece {
    std::size_t from = 0, size = 0;  // a span of the template
    const std::string* value = nullptr;  // or a replaced value
  };
  // Sized once before any Piece points into it, so those pointers stay valid. escaped[row] is
  // filled only when the row's name is first found, so a value is escaped once however often it
  // occurs.
  std::vector<std::string> escaped(table.size());
  std::vector<Piece> pieces{{0, joinedTemplate.size(), nullptr}};
  std::vector<Piece> next;
  for (std::size_t row = 0; row < table.size(); ++row) {
    const std::string_view name = table[row].first;
    bool found = false;
    next.clear();
    for (const Piece& piece : pieces) {
      const std::string_view text =
          piece.value ? std::string_view() : joinedTemplate.substr(piece.from, piece.size);
      // Value pieces are never searched. An empty name is skipped because find would match it at
      // every position without advancing from.
      std::size_t at = piece.value || name.empty() ? std::string_view::npos : text.find(name);
      if (at == std::string_view::npos) {
        next.push_back(piece);
        continue;
      }
      if (!found) {
        escaped[row] = HtmlEscape(table[row].second);
        found = true;
      }
      std::size_t from = 0;
      // Example: the span "a#f02#b#f02#" with name "#f02#" gives "a", the value, "b", the value,
      // and then an empty tail span. from moves past each match, so the next find starts after it.
      for (; at != std::string_view::npos; at = text.find(name, from)) {
        next.push_back({piece.from + from, at - from, nullptr});
        next.push_back({0, 0, &escaped[row]});
        from = at + name.size();
      }
      // The tail after the last match, possibly empty, stays a template span that later rows still
      // search.
      next.push_back({piece.from + from, text.size() - from, nullptr});
    }
    // Swapping instead of copying keeps both vectors' capacity for the next row.
    pieces.swap(next);
  }
  std::string page;
  for (const Piece& piece : pieces) {
    if (piece.value) {
      page.append(*piece.value);
    } else {
      page.append(joinedTemplate.substr(piece.from, piece.size));
    }
  }
  return page;
}

// "#page_title#", "#f01#" ... "#f10#" and "#t01#" ... "#t12#", in that
// order; the solunar report puts its "#f11#" after "#f10#".
std::vector<Replacement> commonReplacements(const ReportHeading& h, const astro::SolunarDay& d,
                                            const std::string* tidalRangeWord) {
  const std::string date = ReportDateText(h.year, h.month, h.day);
  std::string title = "Solunar Report for ";
  title.append(date);
  std::string windowTitle = h.windowTitle;
  // The window title reaches #f01# with one trailing space added.
  windowTitle.push_back(' ');
  std::vector<Replacement> table{
      {"#page_title#", title},       {"#f01#", windowTitle},     {"#f02#", date},
      {"#f03#", h.location},         {"#f04#", h.zoneCode},      {"#f05#", h.latitude},
      {"#f06#", h.longitude},        {"#f07#", h.hemisphere},    {"#f08#", d.MoonAgeTxt},
      {"#f09#", d.MoonDescTxt},      {"#f10#", d.MoonDistTxt},
  };
  // Only the solunar report passes a word, so the information report leaves any #f11# in its
  // template as written.
  if (tidalRangeWord != nullptr) {
    table.emplace_back("#f11#", *tidalRangeWord);
  }
  const std::array<std::pair<std::string_view, const std::string*>, 12> times{{
      {"#t01#", &d.SunRiseTxt},
      {"#t02#", &d.SunSetTxt},
      {"#t03#", &d.SunTransitTxt},
      {"#t04#", &d.SunRiseCivilTxt},
      {"#t05#", &d.SunSetCivilTxt},
      {"#t06#", &d.SunRiseNautTxt},
      {"#t07#", &d.SunSetNautTxt},
      {"#t08#", &d.SunRiseAstroTxt},
      {"#t09#", &d.SunSetAstroTxt},
      {"#t10#", &d.MoonRiseTxt},
      {"#t11#", &d.MoonSetTxt},
      {"#t12#", &d.MoonTransitTxt},
  }};
  for (const auto& [name, text] : times) {
    table.emplace_back(name, *text);
  }
  return table;
}

}  // namespace

// Example: "Tom's <Bay>" becomes "Tom&#39;s &lt;Bay&gt;". The reserve only covers plain text; each
// escaped character grows the string further.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      case '\'':
        out.append("&#39;");
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// "\r\n" drops the "\r" at the first check and the "\n" at the next step, while a lone "\r" is
// kept. Example: "a\r\nb\nc" gives "abc".
std::string JoinTemplateLines(std::string_view fileText) {
  std::string joined;
  joined.reserve(fileText.size());
  for (std::size_t i = 0; i < fileText.size(); ++i) {
    const char c = fileText[i];
    if (c == '\n') {
      continue;
    }
    if (c == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n') {
      continue;
    }
    joined.push_back(c);
  }
  return joined;
}

std::string ReportDateText(int year, int month, int day) {
  char dayText[8];
  // Day 5 gives "05". A month outside 1..12 leaves the name out but keeps both spaces, so month 0
  // of 2007 gives "05  2007".
  std::snprintf(dayText, sizeof dayText, "%02d", day);
  std::string text = dayText;
  text.push_back(' ');
  if (month >= 1 && month <= 12) {
    text.append(predict::kMonthNames[static_cast<std::size_t>(month - 1)]);
  }
  text.push_back(' ');
  text.append(std::to_string(year));
  return text;
}

ReportHeading MakeReportHeading(int year, int month, int day, std::string windowTitle,
                                const settings::LocationSetting& place,
                                const settings::TimeZoneSetting& zone) {
  ReportHeading h;
  h.year = year;
  h.month = month;
  h.day = day;
  h.windowTitle = std::move(windowTitle);
  h.location = place.name;
  h.zoneCode = zone.ZoneCodeText();
  h.latitude = place.LatitudeText();
  h.longitude = place.LongitudeText();
  h.hemisphere = place.HemisphereName();
  return h;
}

std::string PeriodStartText(std::string_view label) {
  // Any label containing "No Moon" gives the marker. Otherwise the first five characters are kept,
  // so "23:50 < 00:50" gives "23:50", and a shorter label comes back whole.
  if (label.find("No Moon") != std::string_view::npos) {
    return std::string(kNoPeriodMarker);
  }
  return std::string(label.substr(0, 5));
}

std::string PeriodEndText(std::string_view label) {
  if (label.find("No Moon") != std::string_view::npos) {
    return std::string(kNoPeriodMarker);
  }
  // The last five characters, so "23:50 < 00:50" gives "00:50". A label of five characters or
  // fewer comes back whole.
  return std::string(label.size() > 5 ? label.substr(label.size() - 5) : label);
}

namespace {

// Only a type that is exactly "H" or "L" after trimming counts. "S", a current letter and a blank
// type do not.
bool isWaterLevel(const ReportTideRow& row) {
  const std::string_view type = trimBlanks(row.type);
  return type == "H" || type == "L";
}

}  // namespace

std::string TideTimeAndType(const ReportTideRow& row) {
  if (!isWaterLevel(row)) {
    return "N.A.";
  }
  // The time and the untrimmed type are joined with one space, so "06:12" and "H" give "06:12 H".
  std::string text = row.time;
  text.push_back(' ');
  text.append(row.type);
  return text;
}

std::string TideHeightText(const ReportTideRow& row) {
  if (!isWaterLevel(row)) {
    return {};
  }
  const std::string_view value = trimBlanks(row.value);
  // A value with a slash is split and each side trimmed, so "1.45m / 4.76ft" gives "1.45m 4.76ft".
  // Without a slash, the trimmed value is kept whole.
  const auto slash = value.find('/');
  if (slash == std::string_view::npos) {
    return std::string(value);
  }
  std::string text(trimBlanks(value.substr(0, slash)));
  text.push_back(' ');
  text.append(trimBlanks(value.substr(slash + 1)));
  return text;
}

std::string FillInformationReport(std::string_view joinedTemplate, const ReportHeading& heading,
                                  const astro::SolunarDay& day) {
  return replaceAll(joinedTemplate, commonReplacements(heading, day, nullptr));
}

std::optional<std::string> FillSolunarReport(std::string_view joinedTemplate,
                                             const ReportHeading& heading,
                                             const astro::SolunarDay& day,
                                             const SolunarEffectTexts& effect) {
  const std::string& range = effect.TidalRangeDescription;
  // An empty description makes the whole report fail rather than give a page with a blank #f11#.
  if (range.empty()) {
    return std::nullopt;
  }
  // The first word: "Maximum", "Minimum", "Increasing" or "Decreasing".
  const std::string rangeWord = range.substr(0, range.find(' '));
  // When the description has no space, find gives npos and substr keeps the whole text. The word
  // is copied into its table row here.
  std::vector<Replacement> table = commonReplacements(heading, day, &rangeWord);
  // The MajorPeriod, MinorPeriod and slider texts each fill several placeholders. Each row escapes
  // its own copy when its name is found.
  const std::vector<Replacement> effectTable{
      {"#t13#", PeriodStartText(effect.MajorTime1)},
      {"#t15#", PeriodEndText(effect.MajorTime1)},
      {"#t14#", PeriodStartText(effect.MajorTime2)},
      {"#t16#", PeriodEndText(effect.MajorTime2)},
      {"#t17#", PeriodStartText(effect.MinorTime1)},
      {"#t19#", PeriodEndText(effect.MinorTime1)},
      {"#t18#", PeriodStartText(effect.MinorTime2)},
      {"#t20#", PeriodEndText(effect.MinorTime2)},
      // #t28# is not a placeholder: a template's #t28# stays as written.
      {"#t21#", effect.MajorPeriod},
      {"#t23#", effect.ActivitySliderDisplay},
      {"#t22#", effect.MajorPeriod},
      {"#t24#", effect.ActivitySliderDisplay},
      {"#t25#", effect.MinorPeriod},
      {"#t27#", effect.ActivitySliderDisplay},
      {"#t26#", effect.MinorPeriod},
      {"#t29#", effect.ActivitySliderDisplay},
  };
  table.insert(table.end(), effectTable.begin(), effectTable.end());
  // Rows 1 to 4: time and type, then height.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTideNames{{
      {"#t30#", "#t31#"}, {"#t32#", "#t33#"}, {"#t34#", "#t35#"}, {"#t36#", "#t37#"}}};
  for (std::size_t k = 0; k < kTideNames.size(); ++k) {
    // effect.tides has four rows, one for each pair in kTideNames, so k stays in range.
    table.emplace_back(kTideNames[k].first, TideTimeAndType(effect.tides[k]));
    table.emplace_back(kTideNames[k].second, TideHeightText(effect.tides[k]));
  }
  return replaceAll(joinedTemplate, table);
}

std::optional<std::string> MakeReport(ReportFiles& files, std::string_view templateName,
                                      const std::string& folder, std::string_view pageName,
                                      int pictureIndex, const ReportFill& fill) {
  const std::optional<std::string> templateText = files.readTemplate(templateName);
  if (!templateText) {
    return std::nullopt;
  }
  // Filling happens after joining, so a placeholder split across lines in the file still matches.
  const std::optional<std::string> page = fill(JoinTemplateLines(*templateText));
  if (!page) {
    return std::nullopt;
  }
  // Nothing is written when reading or filling failed.
  return files.write(folder, pageName, *page, pictureIndex);
}

}  // namespace quillmoor::output
