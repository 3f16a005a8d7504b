// One year of the daily events quillmoor-cli's range computes, by Astronomy
// Engine: sunrise, sunset, civil, nautical and astronomical twilight (begin
// and end), moonrise, moonset and the moon's upper transit, each searched
// from the day's local midnight. Prints a count and a checksum so the work
// cannot be skipped, and the time spent computing (without Node's start-up).
// Usage: node astronomy_engine_year.js MODULE_DIR YEAR LAT LON ZONE_HOURS
'use strict';
const path = require('path');
const [moduleDir, yearText, latText, lonText, zoneText] = process.argv.slice(2);
const Astronomy = require(path.join(moduleDir, 'node_modules', 'astronomy-engine'));

const year = Number(yearText);
const observer = new Astronomy.Observer(Number(latText), Number(lonText), 0);
const zoneHours = Number(zoneText);
const started = process.hrtime.bigint();
let events = 0;
let checksum = 0;
const note = (t) => {
  if (t) {
    events += 1;
    checksum += t.ut;
  }
};
for (let ms = Date.UTC(year, 0, 1); new Date(ms).getUTCFullYear() === year; ms += 86400000) {
  const midnight = Astronomy.MakeTime(new Date(ms - zoneHours * 3600000));
  note(Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, +1, midnight, 1));
  note(Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, -1, midnight, 1));
  for (const altitude of [-6, -12, -18]) {
    note(Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, +1, midnight, 1, altitude));
    note(Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, -1, midnight, 1, altitude));
  }
  note(Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, +1, midnight, 1));
  note(Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, -1, midnight, 1));
  const transit = Astronomy.SearchHourAngle(Astronomy.Body.Moon, observer, 0, midnight);
  if (transit.time.ut - midnight.ut < 1) note(transit.time);
}
const seconds = Number(process.hrtime.bigint() - started) / 1e9;
console.log(`events ${events} checksum ${checksum.toFixed(6)} compute ${seconds.toFixed(3)} s`);
