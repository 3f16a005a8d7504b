// The checked-in station list: its fixed columns, its limit, its names, and
// that the generator gives the same file again.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { spawnSync } from "node:child_process";
import { here, stage, programFolder, runTide, eventLines } from "./helpers.mjs";
import { StationStore } from "../lib/store.mjs";

const listFile = process.env.WXTIDE32_STATION_LIST;
const text = fs.readFileSync(listFile, "utf8");
const lines = text.split("\n").slice(0, -1);

// Reads one line the way the location window does (columns from 1).
function readLine(line) {
  const lonMag = Number(line.slice(0, 8));
  const latMag = Number(line.slice(12, 19));
  return {
    lon: line[9] === "W" ? -lonMag : lonMag,
    lat: line[20] === "S" ? -latMag : latMag,
    name: line.slice(28),
  };
}

test("at most 3500 stations, in the fixed columns, with valid UTF-8 names", () => {
  assert.ok(text.endsWith("\n"));
  assert.ok(lines.length > 3000 && lines.length <= 3500, `${lines.length} lines`);
  assert.equal(Buffer.from(text, "utf8").toString("utf8"), text);
  for (const line of lines) {
    assert.match(line, /^[ \d.]{8} [EW]  [ \d.]{7} [NS]       \S/, line);
    const { lat, lon, name } = readLine(line);
    assert.ok(Math.abs(lat) <= 90 && Math.abs(lon) <= 180 && (lat !== 0 || lon !== 0), line);
    assert.ok(!name.includes('"'), line);
    assert.equal(name, name.trim().replace(/\s+/g, " "), line);
    assert.ok(Buffer.byteLength(name, "utf8") <= 80, line);
  }
});

test("names are unique whatever the case, and every name finds its station as the window sends it", () => {
  const store = new StationStore(stage);
  const seen = new Set();
  for (const line of lines) {
    const { lat, lon, name } = readLine(line);
    const key = name.toLowerCase();
    assert.ok(!seen.has(key), `twice: ${name}`);
    seen.add(key);
    const entry = store.find(name.padEnd(80, " "));
    assert.ok(entry, `no station for ${name}`);
    assert.ok(Math.abs(entry.lat - lat) < 1e-4 && Math.abs(entry.lon - lon) < 1e-4, name);
  }
});

test("the list keeps both kinds, and every tide station has a listed tide station within 300 km", () => {
  const store = new StationStore(stage);
  const kinds = new Set(lines.map((l) => store.find(readLine(l).name).kind));
  assert.deepEqual([...kinds].sort(), ["C", "T"]);
  // Every tide station the program knows has a listed tide station within
  // 300 km: thinning never empties a stretch of coast.
  const listed = lines.map(readLine).filter((s) => store.find(s.name).kind === "T");
  const cell = (lat, lon) => `${Math.floor(lat / 3)}:${Math.floor(lon / 3)}`;
  const grid = new Map();
  for (const s of listed) {
    const k = cell(s.lat, s.lon);
    if (!grid.has(k)) grid.set(k, []);
    grid.get(k).push(s);
  }
  let far = [];
  for (const e of store.entries.filter((x) => x.kind === "T")) {
    let best = Infinity;
    for (let a = -2; a <= 2; ++a) {
      for (let b = -4; b <= 4; ++b) {
        for (const s of grid.get(`${Math.floor(e.lat / 3) + a}:${Math.floor(e.lon / 3) + b}`) ?? []) {
          best = Math.min(best, Math.hypot(e.lat - s.lat, (e.lon - s.lon) * Math.cos((e.lat * Math.PI) / 180)) * 111);
        }
      }
    }
    if (best > 300) far.push(e.name);
  }
  assert.deepEqual(far, []);
});

test("a listed name padded to 80 characters goes through the command line to its station", () => {
  const dir = programFolder();
  for (const line of [lines[0], lines[Math.floor(lines.length / 2)], lines[lines.length - 1]]) {
    const { name } = readLine(line);
    const r = runTide(dir, { location: name.padEnd(80, " "), zone: "+00:00" });
    assert.equal(r.status, 0, `${name}: ${r.text}`);
    assert.ok(r.text.startsWith(`${name}, `), r.text);
    assert.ok(eventLines(r.text).length >= 1);
  }
});

test("the generator gives the checked-in file again", () => {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "wxtide32-list-")), "WXTIDE32.DAT");
  const r = spawnSync(process.execPath, [path.join(here, "..", "make-station-list.mjs"), out], { encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  assert.ok(fs.readFileSync(out, "utf8") === text, "regenerate with: cmake --build <dir> --target regenerate_station_list");
});
