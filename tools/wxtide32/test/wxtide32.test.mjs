// The tide program end to end: the command line, the output file, the
// location list fallback, errors and exit codes, against the pinned data.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { spawnSync } from "node:child_process";
import { here, stage, programFolder, runTide, eventLines } from "./helpers.mjs";

const dir = programFolder();
const UPDATE = process.env.WXTIDE32_UPDATE_GOLDEN === "1";

const golden = [
  { file: "sydney.inf", location: "Sydney, Australia", zone: "+11:00" },
  { file: "boston-ft.inf", location: "Boston, Massachusetts, United States", zone: "-04:00", units: "ft", date: "2024:06:21" },
  { file: "nonopapa-subordinate.inf", location: "Nonopapa, Hawaii, United States", zone: "-10:00", date: "2024:01:05" },
  { file: "race-current.inf", location: "The Race Current, Connecticut, United States", zone: "-05:00", date: "2025:02:10" },
  { file: "eastport-subordinate-current.inf", location: "Eastport Current, Maine, United States", zone: "-05:00", date: "2025:02:10" },
];

for (const g of golden) {
  test(`golden output: ${g.file}`, () => {
    const r = runTide(dir, g);
    assert.equal(r.status, 0, r.stderr);
    const file = path.join(here, "golden", g.file);
    if (UPDATE) fs.writeFileSync(file, r.text);
    assert.equal(r.text, fs.readFileSync(file, "utf8"));
  });
}

test("a place of the location list gets the nearest tide station and says how far", () => {
  const r = runTide(dir, { location: "Sydney, Australia" });
  assert.equal(r.status, 0);
  const first = r.text.split("\n")[0];
  assert.match(first, /^Sydney Fort Denison, New South Wales, Australia, 1\.\d km from Sydney, Australia, 33\.8547 S 151\.2258 E, /);
  assert.equal(eventLines(r.text).length, 4);
});

test("quoted fields with blanks around them in the location list still match", () => {
  const r = runTide(dir, { location: "hobart,   australia" });
  assert.equal(r.status, 0);
  assert.match(r.text.split("\n")[0], /km from Hobart, Australia, /);
});

test("an unknown location or one with no station within 50 km writes one ERROR line and exits 1", () => {
  for (const location of ["Atlantis", "Alice Springs, Australia"]) {
    const r = runTide(dir, { location });
    assert.equal(r.status, 1);
    const lines = r.text.split("\n").filter((l) => l !== "");
    assert.equal(lines.length, 1);
    assert.match(lines[0], /^ERROR: /);
    assert.ok(lines[0].includes(`"${location}"`), lines[0]);
  }
});

test("names match whatever the case and runs of blanks, padded to 80 characters", () => {
  const plain = runTide(dir, { location: "Boston, Massachusetts, United States" });
  const padded = runTide(dir, { location: "  BOSTON,   massachusetts, United   States".padEnd(80, " ") });
  assert.equal(plain.status, 0);
  assert.equal(padded.text, plain.text);
});

test("feet are the metre heights times 3.28084, times unchanged", () => {
  const m = eventLines(runTide(dir, { location: "Boston, Massachusetts, United States", zone: "-04:00" }).text);
  const ft = eventLines(runTide(dir, { location: "Boston, Massachusetts, United States", zone: "-04:00", units: "ft" }).text);
  assert.equal(ft.length, m.length);
  assert.ok(m.length >= 3);
  for (let i = 0; i < m.length; ++i) {
    const a = m[i].split(",");
    const b = ft[i].split(",");
    assert.deepEqual(b.slice(0, 5), a.slice(0, 5));
    assert.equal(b[6], a[6]);
    assert.ok(Math.abs(Number(b[5]) - Number(a[5]) / 0.3048) <= 0.02, `${a[5]} m vs ${b[5]} ft`);
  }
});

test("the zone shifts local times only, and -text N covers N days from the start", () => {
  const one = eventLines(runTide(dir, { location: "Sydney, Australia", zone: "+10:00", days: 2 }).text);
  const other = eventLines(runTide(dir, { location: "Sydney, Australia", zone: "+05:30", days: 2 }).text);
  const toUtc = (line, zoneMinutes) => {
    const [y, mo, d, h, mi] = line.split(",").map(Number);
    return Date.UTC(y, mo - 1, d, h, mi) - zoneMinutes * 60000;
  };
  // Start 01:00 local on the 15th in each zone; an event is in both lists
  // when it lies in both 48-hour windows.
  const start10 = Date.UTC(2007, 2, 15, 1) - 600 * 60000;
  const start530 = Date.UTC(2007, 2, 15, 1) - 330 * 60000;
  const inBoth = (t) => t >= start530 && t < start10 + 48 * 3600000;
  const a = one.map((l) => toUtc(l, 600)).filter(inBoth);
  const b = other.map((l) => toUtc(l, 330)).filter(inBoth);
  assert.deepEqual(a, b);
  assert.ok(one.length >= 7 && one.length <= 9, `${one.length} events in two days`);
  for (const l of one) {
    const t = toUtc(l, 600);
    assert.ok(t >= start10 && t < start10 + 48 * 3600000, l);
  }
});

test("a subordinate station has its Corrections line before the header", () => {
  const lines = runTide(dir, { location: "Nonopapa, Hawaii, United States", zone: "-10:00" }).text.split("\n");
  assert.match(lines[1], /^Corrections: to .+: high water -16 min x0\.77, low water -11 min x0\.77$/);
  assert.match(lines[2], /^Year,Month,Day,Hour,Minute,/);
});

test("a current station gives slack, maximum flood and maximum ebb in knots", () => {
  const text = runTide(dir, { location: "The Race Current, Connecticut, United States", zone: "-05:00", days: 1 }).text;
  const events = eventLines(text).map((l) => l.split(","));
  assert.ok(events.length >= 6, text);
  const types = new Set(events.map((e) => e[6]));
  assert.deepEqual([...types].sort(), ["E", "F", "S"]);
  for (const e of events) {
    const v = Number(e[5]);
    if (e[6] === "S") assert.equal(e[5], "0.00");
    if (e[6] === "F") assert.ok(v > 0);
    if (e[6] === "E") assert.ok(v < 0);
  }
  // Slack water falls between a flood and an ebb.
  for (let i = 1; i + 1 < events.length; ++i) {
    if (events[i][6] === "S") assert.notEqual(events[i - 1][6], events[i + 1][6]);
  }
});

test("bad arguments exit 2 and write no file", () => {
  const cases = [
    ["-units", "yd"], ["-tz", "11:00"], ["-gstart", "2007:02:30:01:00"], ["-text", "0"], ["-bogus"],
  ];
  for (const extra of cases) {
    const r = runTide(dir, { location: "Sydney, Australia", extra });
    assert.equal(r.status, 2, extra.join(" "));
    assert.equal(r.text, null);
    assert.match(r.stderr, /usage: wxtide32/);
  }
});

test("the output replaces the previous file whole and leaves no temporary file", () => {
  const first = runTide(dir, { location: "Sydney, Australia" });
  fs.writeFileSync(first.out, "stale\n".repeat(1000));
  const args = ["-nowarn", "-gstart", "2007:03:15:01:00", "-tz", "+11:00", "-location", "Sydney, Australia",
    "-units", "m", "-text", "1", "-csv", "-textfile", first.out];
  const r = spawnSync(path.join(dir, "wxtide32", "wxtide32"), args, { encoding: "utf8" });
  assert.equal(r.status, 0);
  assert.equal(fs.readFileSync(first.out, "utf8"), first.text);
  assert.deepEqual(fs.readdirSync(dir).filter((f) => f.includes(".tmp")), []);
});

test("-list prints every station once: name, latitude, longitude", () => {
  const r = spawnSync(path.join(dir, "wxtide32", "wxtide32"), ["-list"], { encoding: "utf8", maxBuffer: 1 << 24 });
  assert.equal(r.status, 0);
  const lines = r.stdout.trimEnd().split("\n");
  const index = fs.readFileSync(path.join(stage, "index.tsv"), "utf8").trimEnd().split("\n");
  assert.equal(lines.length, index.length);
  const names = new Set();
  for (const line of lines) {
    const [name, lat, lon, more] = line.split("\t");
    assert.equal(more, undefined);
    assert.ok(Math.abs(Number(lat)) <= 90 && Math.abs(Number(lon)) <= 180, line);
    names.add(name.toLowerCase());
  }
  assert.equal(names.size, lines.length);
  assert.ok(lines.includes("Sydney Fort Denison, New South Wales, Australia\t-33.8547\t151.2258"));
});

test("a location list with a byte-order mark and CRLF line ends reads the same", () => {
  const other = programFolder();
  fs.writeFileSync(path.join(other, "location.csv"), '\uFEFF"Sydney, Australia",-338667,1512167,10\r\n"Hobart, Australia",-428833,1473167,10\r\n');
  const plain = runTide(dir, { location: "Sydney, Australia" });
  const marked = runTide(other, { location: "Sydney, Australia" });
  assert.equal(marked.status, 0, marked.text);
  assert.equal(marked.text, plain.text);
});
