// Writes the station list "WXTIDE32.DAT" from @neaps/tide-database, in the
// fixed columns the location window reads:
//   1-8 longitude magnitude, 10 "W" or "E", 13-19 latitude magnitude,
//   21 "S" or "N", 29 to the end of the line the station name.
// The list holds at most 3,500 stations: tide stations are thinned where
// they crowd (stations with harmonic constants of their own, and the better
// records, win), so every coast with stations keeps some; the reference
// current stations are thinned the same way on a wider spacing.
// Usage: node make-station-list.mjs OUTPUT_FILE
import * as db from "@neaps/tide-database";
import { buildRecords } from "./lib/catalogue.mjs";
import { distanceKm } from "./lib/store.mjs";
import { writeWhole } from "./lib/files.mjs";

export const LIST_LIMIT = 3500;
const CURRENT_SHARE = 300;

const out = process.argv[2];
if (!out) {
  process.stderr.write("usage: node make-station-list.mjs OUTPUT_FILE\n");
  process.exit(2);
}

function priority(record) {
  const s = db.stationsById.get(record.id);
  const own = record.type === "reference" ? 1 : 0;
  return [own, s.quality?.score ?? 0];
}

function byPriority(a, b) {
  const pa = priority(a);
  const pb = priority(b);
  return pb[0] - pa[0] || pb[1] - pa[1] || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);
}

// Keeps each station (in priority order) unless a kept one lies within km.
function thin(candidates, km) {
  const cells = new Map();
  const cellOf = (lat, lon) => `${Math.floor(lat * 2)}:${Math.floor(lon * 2)}`;
  const kept = [];
  for (const r of candidates) {
    const dLat = km / 111;
    const dLon = Math.min(360, km / (111 * Math.max(0.01, Math.cos((r.lat * Math.PI) / 180))));
    let near = false;
    for (let la = Math.floor((r.lat - dLat) * 2); la <= Math.floor((r.lat + dLat) * 2) && !near; ++la) {
      for (let lo = Math.floor((r.lon - dLon) * 2); lo <= Math.floor((r.lon + dLon) * 2) && !near; ++lo) {
        for (const k of cells.get(`${la}:${lo}`) ?? []) {
          if (distanceKm(r.lat, r.lon, k.lat, k.lon) < km) {
            near = true;
            break;
          }
        }
      }
    }
    if (near) continue;
    kept.push(r);
    const key = cellOf(r.lat, r.lon);
    if (!cells.has(key)) cells.set(key, []);
    cells.get(key).push(r);
  }
  return kept;
}

// The smallest spacing (to 0.1 km) that brings the list within limit.
function thinTo(candidates, limit) {
  if (candidates.length <= limit) return candidates;
  let lo = 0;
  let hi = 200;
  while (hi - lo > 0.1) {
    const mid = (lo + hi) / 2;
    if (thin(candidates, mid).length <= limit) hi = mid;
    else lo = mid;
  }
  return thin(candidates, hi);
}

const records = buildRecords(db);
const tides = records.filter((r) => r.kind === "tide").sort(byPriority);
const currents = records.filter((r) => r.kind === "current" && r.type === "reference").sort(byPriority);
const chosenCurrents = thinTo(currents, CURRENT_SHARE);
const chosen = [...thinTo(tides, LIST_LIMIT - chosenCurrents.length), ...chosenCurrents];
chosen.sort((a, b) => a.name.localeCompare(b.name, "en") || (a.name < b.name ? -1 : 1));

function line(r) {
  const lon = Math.abs(r.lon).toFixed(4).padStart(8, " ");
  const lat = Math.abs(r.lat).toFixed(4).padStart(7, " ");
  return `${lon} ${r.lon < 0 ? "W" : "E"}  ${lat} ${r.lat < 0 ? "S" : "N"}       ${r.name}`;
}

const text = chosen.map((r) => `${line(r)}\n`).join("");
writeWhole(out, text);
process.stdout.write(`${out}: ${chosen.length} stations (${chosen.length - chosenCurrents.length} tide, ${chosenCurrents.length} current)\n`);
