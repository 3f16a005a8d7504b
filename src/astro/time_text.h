// Clock texts shown for events, and the marker texts that stand in for an
// event that does not happen on the day.
#pragma once

#include <string>
#include <string_view>

namespace quillmoor::astro {

// "hh:mm" (hour 00..24) or one of the markers below.
using TimeText = std::string;

// Moon: no rise (or no set) on this day although the other event happens;
// also "no transit found".
inline constexpr std::string_view kMoonNoEvent = "- - - -";
// Moon above (below) the rising altitude all day; put in both texts.
inline constexpr std::string_view kMoonAlwaysAbove = "****";
inline constexpr std::string_view kMoonAlwaysBelow = "____";

// Sun and twilight: the crossing in this direction is missing.
inline constexpr std::string_view kSunNoEvent = "----";
// Sun above (below) the altitude of the event all day. The leading blank is
// part of the text.
inline constexpr std::string_view kSunAlwaysAbove = " ****";
inline constexpr std::string_view kSunAlwaysBelow = " ____";

// What rounding to a whole minute can produce at the very end of the day,
// and what moon rise and set (and clipped period ends) show in its place.
inline constexpr std::string_view kEndOfDay = "24:00";
inline constexpr std::string_view kLastMinute = "23:59";
// Start of the day as shown for a transit found at 00:00 and for periods
// clipped at midnight.
inline constexpr std::string_view kStartOfDay = "00:00";
inline constexpr std::string_view kFirstMinute = "00:01";

// A time text starts with two digits; every marker does not. This is the one
// test consumers use to tell a time from a marker.
constexpr bool HoldsTime(std::string_view text) {
  return text.size() >= 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

}  // namespace quillmoor::astro
