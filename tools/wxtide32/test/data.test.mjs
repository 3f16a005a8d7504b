// The per-station pack predicts what the whole database predicts, and it
// leaves out what may not be passed on.
import { test } from "node:test";
import assert from "node:assert/strict";
import * as db from "@neaps/tide-database";
import { useStation } from "@neaps/tide-predictor";
import { stage } from "./helpers.mjs";
import { StationStore } from "../lib/store.mjs";
import { stationEvents } from "../lib/predict.mjs";

const store = new StationStore(stage);
const records = store.entries.map((e) => store.load(e));

test("no station whose licence forbids commercial use, and every station named once", () => {
  const ids = new Set(records.map((r) => r.id));
  assert.equal(ids.size, records.length);
  for (const r of records) assert.equal(db.stationsById.get(r.id).license.commercial_use, true, r.id);
  const nc = db.stations.filter((s) => s.license.type === "cc-by-nc-4.0");
  assert.ok(nc.length > 0);
  for (const s of nc) assert.ok(!ids.has(s.id), s.id);
});

test("heights above the chart datum, or above LAT where that is mean sea level, as the database predicts", () => {
  const start = Date.UTC(2026, 5, 1);
  const end = start + 2 * 86400000;
  const tides = records.filter((r) => r.kind === "tide");
  let checked = 0;
  for (let i = 0; i < tides.length; i += 101) {
    const r = tides[i];
    const s = db.stationsById.get(r.id);
    const datum = s.chart_datum === "MSL" ? "LAT" : s.chart_datum;
    assert.equal(r.datum, datum, r.id);
    const expected = useStation(s).getExtremesPrediction({ start: new Date(start - 6 * 3600000), end: new Date(end + 6 * 3600000), datum })
      .extremes.map((e) => ({ time: Math.round(e.time.getTime() / 60000) * 60000, value: e.level, type: e.high ? "H" : "L" }))
      .filter((e) => e.time >= start && e.time < end);
    const got = stationEvents(r, start, end, "m");
    assert.equal(got.length, expected.length, r.id);
    for (let k = 0; k < got.length; ++k) {
      assert.equal(got[k].type, expected[k].type, r.id);
      assert.ok(Math.abs(got[k].time - expected[k].time) <= 60000, r.id);
      assert.ok(Math.abs(got[k].value - expected[k].value) < 0.005, `${r.id} ${got[k].value} ${expected[k].value}`);
    }
    ++checked;
  }
  assert.ok(checked > 50);
});
