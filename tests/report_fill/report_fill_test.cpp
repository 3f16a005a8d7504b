// Filling the report templates: joined lines, every placeholder replaced
// exactly as named, the period and tide rules, and values kept as text.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "output/report_fill.h"

namespace quillmoor::output {
namespace {

// Fixed display texts for one day; the expected pages below are traced from these values.
astro::SolunarDay sampleDay() {
  astro::SolunarDay d;
  d.SelectTxt = "21 Jun 2024";
  d.SunRiseTxt = "07:00";
  d.SunSetTxt = "16:54";
  d.SunTransitTxt = "11:57";
  d.SunRiseCivilTxt = "06:33";
  d.SunSetCivilTxt = "17:21";
  d.SunRiseNautTxt = "06:01";
  d.SunSetNautTxt = "17:53";
  d.SunRiseAstroTxt = "05:30";
  d.SunSetAstroTxt = "18:24";
  d.MoonRiseTxt = "16:02";
  d.MoonSetTxt = "- - - -";
  d.MoonTransitTxt = "23:41";
  d.MoonAgeTxt = "Age 15 days";
  d.MoonDescTxt = "Waning Gibbous";
  d.MoonDistTxt = "384,401 kms";
  return d;
}

ReportHeading sampleHeading() {
  // Default-constructed settings; the expected pages show them as "Sydney, Australia",
  // "gmt+10:00", "33.8667 S" and "151.2167 E".
  settings::LocationSetting place;  // Sydney
  settings::TimeZoneSetting zone;   // +10:00
  return MakeReportHeading(2024, 6, 21, "Quillmoor - General", place, zone);
}

SolunarEffectTexts sampleEffect() {
  SolunarEffectTexts e;
  e.TidalRangeDescription = "Maximum Tidal Range";
  e.MajorTime1 = "10:41 - 12:41";
  e.MajorTime2 = "22:41 > 00:41";
  e.MinorTime1 = "15:32 - 16:32";
  e.MinorTime2 = "No Moon";
  e.MajorPeriod = " 2";
  e.MinorPeriod = " 1";
  e.ActivitySliderDisplay = "+ .5";
  // There are four tide rows: a high, a low whose height is padded with blanks, a current row of
  // type "F", and an all-blank row.
  e.tides = {{{"06:12", "1.45m / 4.76ft", "H"},
              {"12:20", " 0.3m / 0.98ft ", "L"},
              {"18:31", "1.6 knots", "F"},
              {" ", " ", " "}}};
  return e;
}

TEST(ReportFill, JoinsLinesWithoutBreaks) {
  // Both "\n" and "\r\n" line ends are removed, and nothing is put in their place.
  EXPECT_EQ(JoinTemplateLines("<p>one\n<b>two</b>\nthree</p>"), "<p>one<b>two</b>three</p>");
  EXPECT_EQ(JoinTemplateLines("a\r\nb\r\nc\r\n"), "abc");
  // A carriage return that does not end a line is kept.
  EXPECT_EQ(JoinTemplateLines("a\rb"), "a\rb");
}

TEST(ReportFill, EscapesTheFiveMarkupCharacters) {
  // Only &, <, >, " and ' are replaced; commas, equals signs and brackets pass through.
  EXPECT_EQ(HtmlEscape("<img src=x onerror=alert(1)>"), "&lt;img src=x onerror=alert(1)&gt;");
  EXPECT_EQ(HtmlEscape("Tom & Jerry's \"Bay\""), "Tom &amp; Jerry&#39;s &quot;Bay&quot;");
  EXPECT_EQ(HtmlEscape("Sydney, Australia"), "Sydney, Australia");
}

TEST(ReportFill, DateReadsDayMonthNameYear) {
  EXPECT_EQ(ReportDateText(2007, 3, 15), "15 March 2007");
  // The day is zero-padded to two digits and the month is written in full.
  EXPECT_EQ(ReportDateText(2024, 6, 1), "01 June 2024");
}

// Every placeholder of the solunar report in one template, with the text it
// must become.
TEST(ReportFill, EveryPlaceholderOfTheSolunarReport) {
  // Starts and ends are interleaved so that the page reads in pairs. #t13#/#t15# are the start and
  // end of MajorTime1, #t14#/#t16# those of MajorTime2, #t17#/#t19# MinorTime1 and #t18#/#t20#
  // MinorTime2.
  const std::string tpl =
      "#page_title#|#f01#|#f02#|#f03#|#f04#|#f05#|#f06#|#f07#|#f08#|#f09#|#f10#|#f11#|"
      "#t01#|#t02#|#t03#|#t04#|#t05#|#t06#|#t07#|#t08#|#t09#|#t10#|#t11#|#t12#|"
      "#t13#|#t15#|#t14#|#t16#|#t17#|#t19#|#t18#|#t20#|"
      "#t21#|#t22#|#t23#|#t24#|#t25#|#t26#|#t27#|#t28#|#t29#|"
      "#t30#|#t31#|#t32#|#t33#|#t34#|#t35#|#t36#|#t37#";
  const auto page = FillSolunarReport(tpl, sampleHeading(), sampleDay(), sampleEffect());
  ASSERT_TRUE(page.has_value());
  // Traced from the samples: #f01# keeps a trailing blank and #f11# takes the first word of
  // "Maximum Tidal Range". Next, #t21#/#t22# repeat MajorPeriod, #t25#/#t26# repeat MinorPeriod,
  // and #t23#, #t24#, #t27# and #t29# all show the activity text. Each tide row fills two slots: "
  // 0.3m / 0.98ft " is trimmed, and the "F" and blank rows become "N.A." with an empty height.
  EXPECT_EQ(*page,
            "Solunar Report for 21 June 2024|Quillmoor - General |21 June 2024|Sydney, Australia|"
            "gmt+10:00|33.8667 S|151.2167 E|Southern|Age 15 days|Waning Gibbous|384,401 kms|"
            "Maximum|"
            "07:00|16:54|11:57|06:33|17:21|06:01|17:53|05:30|18:24|16:02|- - - -|23:41|"
            "10:41|12:41|22:41|00:41|15:32|16:32|- - - -|- - - -|"
            " 2| 2|+ .5|+ .5| 1| 1|+ .5|#t28#|+ .5|"
            "06:12 H|1.45m 4.76ft|12:20 L|0.3m 0.98ft|N.A.||N.A.|");
}

TEST(ReportFill, InformationReportFillsTheCommonPlaceholdersOnly) {
  const std::string page = FillInformationReport(
      "#page_title#/#f03#/#f11#/#t12#/#t13#", sampleHeading(), sampleDay());
  // #f11# and #t13# come from the effect texts, which this report does not take, so they stay in
  // the page as written.
  EXPECT_EQ(page, "Solunar Report for 21 June 2024/Sydney, Australia/#f11#/23:41/#t13#");
}

TEST(ReportFill, EveryOccurrenceIsReplacedWithExactCase) {
  const std::string page =
      FillInformationReport("<i>#f04#</i> and <b>#f04#</b>, not #F04#", sampleHeading(), sampleDay());
  // Matching is case-sensitive, so #F04# is not a placeholder.
  EXPECT_EQ(page, "<i>gmt+10:00</i> and <b>gmt+10:00</b>, not #F04#");
}

TEST(ReportFill, DaylightSavingShowsInTheZoneCode) {
  settings::TimeZoneSetting zone;
  // A daylight-saving flag of 1 inserts "d" after "gmt"; the offset text stays +10:00.
  zone.daylightSaving = 1;
  const ReportHeading h = MakeReportHeading(2024, 1, 5, "Quillmoor - General", {}, zone);
  EXPECT_EQ(FillInformationReport("#f04#", h, sampleDay()), "gmtd+10:00");
}

TEST(ReportFill, NumberTwentyEightIsNoPlaceholder) {
  const auto page = FillSolunarReport("<td>#t28#</td><td>#t27#</td>", sampleHeading(), sampleDay(),
                                      sampleEffect());
  ASSERT_TRUE(page.has_value());
  // #t28# is left as written while its neighbour #t27# is filled.
  EXPECT_EQ(*page, "<td>#t28#</td><td>+ .5</td>");
}

TEST(ReportFill, PeriodStartAndEnd) {
  struct Case {
    const char* label;
    const char* start;
    const char* end;
  };
  // The start and end sit on either side of the separator, whether it is "-", "<" or ">". "No
  // Moon" gives the "- - - -" marker for both parts, and an empty label gives empty texts.
  const Case cases[] = {
      {"11:00 - 13:00", "11:00", "13:00"},
      {"23:50 < 00:50", "23:50", "00:50"},
      {"22:10 > 02:10", "22:10", "02:10"},
      {"No Moon", "- - - -", "- - - -"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeriodStartText(c.label), c.start) << c.label;
    EXPECT_EQ(PeriodEndText(c.label), c.end) << c.label;
  }
}

// With one major period, the second period's placeholders get the marker rather than a time.
TEST(ReportFill, OneMajorPeriodDayShowsMarkersForTheSecond) {
  SolunarEffectTexts e = sampleEffect();
  e.MajorTime1 = "11:00 - 13:00";
  e.MajorTime2 = "No Moon";
  const auto page =
      FillSolunarReport("#t13#,#t15#,#t14#,#t16#", sampleHeading(), sampleDay(), e);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(*page, "11:00,13:00,- - - -,- - - -");
}

TEST(ReportFill, TideRows) {
  struct Case {
    ReportTideRow row;
    const char* timeAndType;
    const char* height;
  };
  // Only H and L rows give a time and a height. The type is appended after one blank with its own
  // blanks kept, so " H " gives "09:40  H ". The height drops the " / " between metres and feet.
  // S, F and blank rows give "N.A." and an empty height.
  const Case cases[] = {
      {{"06:12", "1.45m / 4.76ft", "H"}, "06:12 H", "1.45m 4.76ft"},
      {{"00:05", "-0.3m / -0.98ft", "L"}, "00:05 L", "-0.3m -0.98ft"},
      {{"09:40", "2m / 6.56ft", " H "}, "09:40  H ", "2m 6.56ft"},
      // A current station: slack water and flood or ebb are no heights.
      {{"03:15", "0 knots", "S"}, "N.A.", ""},
      {{"07:02", "1.8 knots", "F"}, "N.A.", ""},
      {{" ", " ", " "}, "N.A.", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TideTimeAndType(c.row), c.timeAndType) << c.row.time;
    EXPECT_EQ(TideHeightText(c.row), c.height) << c.row.time;
  }
}

// An empty tidal range description makes the whole solunar fill fail with no value. Otherwise
// #f11# is the description's first word.
TEST(ReportFill, EmptyTidalRangeFailsTheSolunarReport) {
  SolunarEffectTexts e = sampleEffect();
  e.TidalRangeDescription.clear();
  EXPECT_FALSE(FillSolunarReport("#f11#", sampleHeading(), sampleDay(), e).has_value());
  e.TidalRangeDescription = "Decreasing Tidal Range";
  EXPECT_EQ(FillSolunarReport("#f11#", sampleHeading(), sampleDay(), e).value_or("?"),
            "Decreasing");
}

TEST(ReportFill, ValuesReachThePageAsText) {
  settings::LocationSetting place;
  place.name = "<img src=x onerror=alert(1)>";
  // The heading text is escaped as well as the place name, and #f01# keeps its trailing blank.
  ReportHeading h = MakeReportHeading(2024, 6, 21, "Quillmoor - Fish & \"Chips\"", place, {});
  const std::string page = FillInformationReport("<h1>#f03#</h1><p>#f01#</p>", h, sampleDay());
  EXPECT_EQ(page, "<h1>&lt;img src=x onerror=alert(1)&gt;</h1>"
                  "<p>Quillmoor - Fish &amp; &quot;Chips&quot; </p>");
  // A value that reads like a placeholder is not filled in turn.
  place.name = "#f05# Bay";
  h = MakeReportHeading(2024, 6, 21, "Quillmoor - General", place, {});
  EXPECT_EQ(FillInformationReport("#f03#|#f05#", h, sampleDay()), "#f05# Bay|33.8667 S");
}

// The file comes from the directory the build defines. A missing file leaves the stream failed and
// yields an empty string, which the ASSERT_FALSE checks below catch.
std::string readShipped(std::string_view name) {
  std::ifstream in(std::string(QUILLMOOR_TEMPLATE_DIR) + "/" + std::string(name));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Our own templates: one line once joined, both show the shared picture,
// every placeholder they hold is one we fill, and nothing outside the page
// is loaded.
TEST(ShippedTemplates, FillCompletely) {
  const std::string info = JoinTemplateLines(readShipped(kInformationTemplateName));
  const std::string solunar = JoinTemplateLines(readShipped(kSolunarTemplateName));
  ASSERT_FALSE(info.empty());
  ASSERT_FALSE(solunar.empty());
  // Any #name# or #nameNN# left after filling counts as unfilled. Since #t28# is never filled, the
  // shipped solunar template must not contain it.
  const std::regex placeholder("#[a-z_]+[0-9]*#");
  // This case-insensitive pattern flags src or href pointing at http(s) or a protocol-relative
  // address, CSS @import and url(, scripts with a src, and link tags.
  const std::regex outside(R"((src|href)\s*=\s*["']?(https?:|//)|@import|url\(|<script[^>]*src|<link)",
                           std::regex::icase);
  const std::string pages[] = {
      FillInformationReport(info, sampleHeading(), sampleDay()),
      FillSolunarReport(solunar, sampleHeading(), sampleDay(), sampleEffect()).value_or(""),
  };
  for (const std::string& page : pages) {
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.find('\n'), std::string::npos);
    // Both pages refer to the shared picture by its bare name.
    EXPECT_NE(page.find(std::string("src=\"") + std::string(kReportPictureName) + "\""),
              std::string::npos);
    std::smatch left;
    EXPECT_FALSE(std::regex_search(page, left, placeholder)) << left.str();
    EXPECT_FALSE(std::regex_search(page, left, outside)) << left.str();
    EXPECT_NE(page.find("Sydney, Australia"), std::string::npos);
  }
  // The solunar report shows what only it has.
  for (const char* text : {"Maximum", "10:41", "00:41", "06:12 H", "1.45m 4.76ft", "N.A."}) {
    EXPECT_NE(pages[1].find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace quillmoor::output
