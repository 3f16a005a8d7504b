// The sun for a place and a local date: azimuth and elevation at a clock
// time and solar noon (NOAA solar calculator), rise, set and the three
// twilights (hourly altitude search on a short solar series).
#pragma once

#include "astro/time_text.h"

namespace quillmoor::astro {

// NOAA solar quantities; t in Julian centuries from J2000.0, degrees.
double SunMeanLongitude(double t);
double SunMeanAnomaly(double t);
double EarthEccentricity(double t);
double SunEquationOfCentre(double t);
double SunApparentLongitude(double t);
double MeanObliquity(double t);
double CorrectedObliquity(double t);
double SunDeclination(double t);
// Minutes of time.
double EquationOfTime(double t);

// Atmospheric refraction in degrees for an unrefracted elevation e0 in
// degrees (NOAA model, four branches).
double SunRefraction(double e0);

struct SunHorizontalPosition {
  double azimuth = 0.0;    // degrees [0, 360), from north through east
  double elevation = 0.0;  // degrees, refraction included
};

// hour, minute, second are the local clock time on the local date.
SunHorizontalPosition SunHorizontal(double latitude, double longitude, int year, int month, int day,
                                    double hour, double minute, double second, double zoneHours,
                                    double daylightHours);
double SunAzimuth(double latitude, double longitude, int year, int month, int day, double hour,
                  double minute, double second, double zoneHours, double daylightHours);
double SunElevation(double latitude, double longitude, int year, int month, int day, double hour,
                    double minute, double second, double zoneHours, double daylightHours);

// Local time of solar noon, minutes truncated.
TimeText SolarNoonText(double latitude, double longitude, int year, int month, int day,
                       double zoneHours, double daylightHours);

// One local day's sun events: a time, "----" when only the other crossing
// happens, or " ****" / " ____" (both texts) when the sun stays above /
// below that altitude. "24:00" is shown as it is.
struct SunEvents {
  TimeText sunrise;
  TimeText sunset;
  TimeText civilBegin;
  TimeText civilEnd;
  TimeText nauticalBegin;
  TimeText nauticalEnd;
  TimeText astronomicalBegin;
  TimeText astronomicalEnd;
};

SunEvents SunEventTexts(int day, int month, int year, double zoneHours, double daylightHours,
                        double longitude, double latitude);

}  // namespace quillmoor::astro
