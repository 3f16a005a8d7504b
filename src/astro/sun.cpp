/*
 * Computes the sun's position and daily events for a place and a local date. A position call turns
 * the local clock time into Julian centuries, and derives declination and equation of time from
 * the mean longitude, anomaly and obliquity helpers. It then gets the hour angle from true solar
 * time, and from that the zenith, the azimuth and the refraction-corrected elevation.
 * SolarNoonText needs only the equation of time near noon at the given longitude. SunEventTexts
 * samples the sine of the sun's altitude once and searches those samples at four threshold
 * altitudes, writing a time or a marker into each rise and set slot.
 */
#include "astro/sun.h"

#include <algorithm>
#include <cmath>

#include "astro/horizon_search.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {

namespace {

double SinDeg(double d) { return std::sin(DegToRad(d)); }
double CosDeg(double d) { return std::cos(DegToRad(d)); }

// Angle term shared by SunApparentLongitude and CorrectedObliquity, in degrees. It is not reduced;
// the sine and cosine calls take it as is.
double Omega(double t) { return 125.04 - 1934.136 * t; }

}  // namespace

double SunRefraction(double e0) {
  double arcSeconds = 0.0;
  if (e0 > 85.0) {
    arcSeconds = 0.0;
  } else if (e0 > 5.0) {
    const double tau = std::tan(DegToRad(e0));
    arcSeconds = 58.1 / tau - 0.07 / (tau * tau * tau) + 0.000086 / std::pow(tau, 5.0);
  } else if (e0 > -0.575) {
    // Polynomial in arc seconds near the horizon: e0 = 0 gives 1735, which is 0.482 degrees after
    // the division below.
    arcSeconds = 1735.0 + e0 * (-518.2 + e0 * (103.4 + e0 * (-12.79 + e0 * 0.711)));
  } else {
    arcSeconds = -20.774 / std::tan(DegToRad(e0));
  }
  return arcSeconds / 3600.0;
}

double SunMeanLongitude(double t) {
  // BulkReduce only shortens far-out values; the loop then brings l0 into [0, 360], with 360
  // itself kept. For example, t = 0 gives 280.46646.
  double l0 = BulkReduce(280.46646 + t * (36000.76983 + 0.0003032 * t), 360.0);
  while (l0 > 360.0 || l0 < 0.0) {
    if (l0 > 360.0) l0 -= 360.0;
    if (l0 < 0.0) l0 += 360.0;
  }
  return l0;
}

// Left unreduced; it is only used inside sines.
double SunMeanAnomaly(double t) { return 357.52911 + t * (35999.05029 - 0.0001537 * t); }

double EarthEccentricity(double t) { return 0.016708634 - t * (0.000042037 + 0.0000001267 * t); }

double SunEquationOfCentre(double t) {
  const double m = SunMeanAnomaly(t);
  return SinDeg(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + SinDeg(2.0 * m) * (0.019993 - 0.000101 * t) +
         SinDeg(3.0 * m) * 0.000289;
}

double SunApparentLongitude(double t) {
  return SunMeanLongitude(t) + SunEquationOfCentre(t) - 0.00569 - 0.00478 * SinDeg(Omega(t));
}

double MeanObliquity(double t) {
  // Arc seconds beyond 23 degrees 26 minutes: at t = 0, 21.448 gives 23 + (26 + 0.3575)/60 ≈
  // 23.4393 degrees.
  const double seconds = 21.448 - t * (46.815 + t * (0.00059 - t * 0.001813));
  return 23.0 + (26.0 + seconds / 60.0) / 60.0;
}

double CorrectedObliquity(double t) { return MeanObliquity(t) + 0.00256 * CosDeg(Omega(t)); }

double SunDeclination(double t) {
  return RadToDeg(ArcSin(SinDeg(CorrectedObliquity(t)) * SinDeg(SunApparentLongitude(t))));
}

double EquationOfTime(double t) {
  const double epsilon = CorrectedObliquity(t);
  const double l0 = SunMeanLongitude(t);
  const double e = EarthEccentricity(t);
  const double m = SunMeanAnomaly(t);
  double y = std::tan(DegToRad(epsilon) / 2.0);
  y *= y;
  const double sinM = SinDeg(m);
  const double value = y * SinDeg(2.0 * l0) - 2.0 * e * sinM + 4.0 * e * y * sinM * CosDeg(2.0 * l0) -
                       0.5 * y * y * SinDeg(4.0 * l0) - 1.25 * e * e * SinDeg(2.0 * m);
  // The series is in radians; it is converted to degrees and multiplied by 4 to give minutes of
  // time, at 4 minutes per degree.
  return 4.0 * RadToDeg(value);
}

SunHorizontalPosition SunHorizontal(double latitude, double longitude, int year, int month, int day,
                                    double hour, double minute, double second, double zoneHours,
                                    double daylightHours) {
  // Keeps cos(latitude) away from zero at the poles.
  const double phi = std::clamp(latitude, -89.8, 89.8);
  // The formulas below use west-positive signs, so east longitudes and zones ahead of UT become
  // negative.
  const double westLongitude = -longitude;
  const double westZone = -zoneHours;
  // Daylight saving is taken off the clock first, so h is in zone standard time.
  const double h = hour - daylightHours;

  // Adding the west zone turns local standard time into UT: 12:00 in zone +1 adds (12 - 1)/24 to
  // the Julian day at 0h UT.
  const double jd = JulianDay(year, month, day) + (h + minute / 60.0 + second / 3600.0 + westZone) / 24.0;
  const double t = JulianCenturies(jd);
  const double delta = SunDeclination(t);
  const double eqTime = EquationOfTime(t);

  // With longitude 15 E and zone +1, -4*(-15) + 60*(-1) = 0, so true solar time is the clock time
  // plus the equation of time.
  double trueSolarMinutes = h * 60.0 + minute + second / 60.0 + (eqTime - 4.0 * westLongitude + 60.0 * westZone);
  trueSolarMinutes = BulkReduce(trueSolarMinutes, 1440.0);
  while (trueSolarMinutes > 1440.0) trueSolarMinutes -= 1440.0;

  // The hour angle is 0 at true solar noon (720 minutes) and negative before it, at one degree per
  // 4 minutes.
  double hourAngle = trueSolarMinutes / 4.0 - 180.0;
  if (hourAngle < -180.0) hourAngle += 360.0;

  // Clamped into [-1, 1] before ArcCos.
  const double cosZenith = std::clamp(
      SinDeg(phi) * SinDeg(delta) + CosDeg(phi) * CosDeg(delta) * CosDeg(hourAngle), -1.0, 1.0);
  const double zenith = RadToDeg(ArcCos(cosZenith));

  double azimuth = 0.0;
  const double denom = CosDeg(phi) * SinDeg(zenith);
  if (std::fabs(denom) > 0.001) {
    const double a = std::clamp((SinDeg(phi) * CosDeg(zenith) - SinDeg(delta)) / denom, -1.0, 1.0);
    // Mirrored for a positive (afternoon) hour angle; the result is brought into [0, 360) below.
    azimuth = 180.0 - RadToDeg(ArcCos(a));
    if (hourAngle > 0.0) azimuth = -azimuth;
  } else {
    // Sun within a hair of the zenith.
    azimuth = phi > 0.0 ? 180.0 : 0.0;
  }
  if (azimuth < 0.0) azimuth += 360.0;

  const double e0 = 90.0 - zenith;
  // e0 is the elevation without refraction; the apparent elevation adds SunRefraction(e0) to it.
  return {azimuth, 90.0 - (zenith - SunRefraction(e0))};
}

double SunAzimuth(double latitude, double longitude, int year, int month, int day, double hour,
                  double minute, double second, double zoneHours, double daylightHours) {
  return SunHorizontal(latitude, longitude, year, month, day, hour, minute, second, zoneHours, daylightHours)
      .azimuth;
}

double SunElevation(double latitude, double longitude, int year, int month, int day, double hour,
                    double minute, double second, double zoneHours, double daylightHours) {
  return SunHorizontal(latitude, longitude, year, month, day, hour, minute, second, zoneHours, daylightHours)
      .elevation;
}

TimeText SolarNoonText(double /*latitude*/, double longitude, int year, int month, int day,
                       double zoneHours, double daylightHours) {
  const double westLongitude = -longitude;
  const double jd = JulianDay(year, month, day);
  const double tNoon = JulianCenturies(jd + 0.5 + westLongitude / 360.0);
  // Solar noon in UT minutes: 720 plus 4 minutes per west degree, minus the equation of time. With
  // longitude 0, equation 0 and zone +1, local noon is 780 minutes (13:00).
  const double noonUt = 720.0 + 4.0 * westLongitude - EquationOfTime(tNoon);
  const double local = noonUt + 60.0 * zoneHours + 60.0 * daylightHours;
  return MinutesToTextTruncated(local);
}

SunEvents SunEventTexts(int day, int month, int year, double zoneHours, double daylightHours,
                        double longitude, double latitude) {
  // The four altitudes share one set of samples of the sun's altitude.
  const AltitudeSamples samples =
      SampleSinAltitude(Body::Sun, day, month, year, zoneHours, daylightHours, longitude, latitude);
  // Row order matches targets: -0.833 for sunrise and sunset, then -6, -12 and -18 for the civil,
  // nautical and astronomical rows.
  const double altitudes[4] = {-0.833, -6.0, -12.0, -18.0};
  TimeText* targets[4][2];
  SunEvents events;
  targets[0][0] = &events.sunrise;
  targets[0][1] = &events.sunset;
  targets[1][0] = &events.civilBegin;
  targets[1][1] = &events.civilEnd;
  targets[2][0] = &events.nauticalBegin;
  targets[2][1] = &events.nauticalEnd;
  targets[3][0] = &events.astronomicalBegin;
  targets[3][1] = &events.astronomicalEnd;
  for (int i = 0; i < 4; ++i) {
    const HorizonCrossings c = SearchSamples(samples, std::sin(altitudes[i] * kSearchRad));
    TimeText& rise = *targets[i][0];
    TimeText& set = *targets[i][1];
    // If one crossing is found, the missing one reads "----". If neither is found, the altitude at
    // the start of the samples sets both texts to the always-above or the always-below marker.
    if (c.riseFound || c.setFound) {
      rise = c.riseFound ? HoursToText(c.riseHour) : TimeText(kSunNoEvent);
      set = c.setFound ? HoursToText(c.setHour) : TimeText(kSunNoEvent);
    } else {
      const std::string_view marker = c.aboveAtStart ? kSunAlwaysAbove : kSunAlwaysBelow;
      rise = TimeText(marker);
      set = TimeText(marker);
    }
  }
  return events;
}

}  // namespace quillmoor::astro
