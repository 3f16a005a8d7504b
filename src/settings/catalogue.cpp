/*
 * Gathers the stored keys into one list: single keys in section order, the array groups, each
 * window's top and left keys, and the Vantor width last, 59 keys in all.
 */
#include "settings/catalogue.h"

namespace quillmoor::settings {

std::vector<Key> allKeys() {
  using namespace keys;
  // Only one variant of each section and key pair goes in: the main window's category names and
  // the output headings. The keys with other defaults are left out.
  std::vector<Key> all{kLatitude,    kLongitude,    kLocationDesc, kLocationAbbrev, kDayLightSaving,
                       kUseTideStations, kTimeZoneHrs, kTimeZoneMin, kTimeZoneSgn,   kHemisphere,
                       kPatternFull, kPatternLast,  kPatternNew,   kPatternFirst,   kCategoryType};
  all.insert(all.end(), kCategoryNames.begin(), kCategoryNames.end());
  all.insert(all.end(), kCategoryColors.begin(), kCategoryColors.end());
  all.push_back(kPhaseTiming);
  all.insert(all.end(), kHeadingsInOutput.begin(), kHeadingsInOutput.end());
  all.insert(all.end(), {kActivityMajorPeriod, kActivityMinorPeriod, kActivityTimeAdjustment,
                         kLunitidalAdjustment, kTips, kSetupDayLightSaving, kRemindWeather,
                         kRemindTides});
  for (const WindowKeys& w : {kVantorPosition, kLocationPosition, kZonePosition, kPhasesPosition,
                              kCategoryPosition, kReportPosition, kTipsPosition,
                              kSolunarTimePosition, kSunMoonInfoPosition, kLunarInfoPosition}) {
    all.push_back(w.top);
    all.push_back(w.left);
  }
  all.push_back(kVantorWidth);
  return all;
}

}  // namespace quillmoor::settings
