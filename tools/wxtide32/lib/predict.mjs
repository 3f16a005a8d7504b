// The events of one station between two instants.
import { createTidePredictor, useStation } from "@neaps/tide-predictor";

const MINUTE = 60000;
// Subordinate time corrections move events by up to a few hours: predict a
// wider span and keep what lands inside the asked one.
const MARGIN = 6 * 60 * MINUTE;

function constituents(record) {
  return record.hc.map(([name, amplitude, phase]) => ({ name, amplitude, phase }));
}

function tideEvents(record, start, end, units) {
  const station = {
    id: record.id,
    type: record.type,
    datums: record.datums,
    chart_datum: record.datum,
    harmonic_constituents: constituents(record),
    offsets: record.offsets,
  };
  const { extremes } = useStation(station).getExtremesPrediction({
    start: new Date(start - MARGIN),
    end: new Date(end + MARGIN),
    datum: record.datum,
    units: units === "ft" ? "feet" : "meters",
  });
  return extremes.map((e) => ({ time: e.time.getTime(), value: e.level, type: e.high ? "H" : "L" }));
}

// Currents: the harmonic sum (plus the mean flow) is the speed along the
// flood direction in knots. Maximum flood "F" and maximum ebb "E" are its
// extremes on either side of zero; slack water "S" its zero crossings.
function currentEvents(record, start, end) {
  const predictor = createTidePredictor(constituents(record), { offset: record.meanFlow });
  const from = new Date(start - MARGIN);
  const to = new Date(end + MARGIN);
  const o = record.currentOffsets ?? {};
  const ratio = (r) => (typeof r === "number" && r > 0 ? r : 1);
  const shift = (m) => (typeof m === "number" ? m * MINUTE : 0);
  const events = [];
  for (const e of predictor.getExtremesPrediction({ start: from, end: to })) {
    if (e.high && e.level > 0) {
      events.push({ time: e.time.getTime() + shift(o.flood_time), value: e.level * ratio(o.flood_speed_ratio), type: "F" });
    } else if (e.low && e.level < 0) {
      events.push({ time: e.time.getTime() + shift(o.ebb_time), value: e.level * ratio(o.ebb_speed_ratio), type: "E" });
    }
  }
  const line = predictor.getTimelinePrediction({ start: from, end: to, timeFidelity: 60 });
  for (let i = 1; i < line.length; ++i) {
    const a = line[i - 1];
    const b = line[i];
    if ((a.level < 0) === (b.level < 0)) continue;
    const t0 = a.time.getTime();
    const t = t0 + ((b.time.getTime() - t0) * a.level) / (a.level - b.level);
    const beforeFlood = a.level < 0;
    events.push({ time: t + shift(beforeFlood ? o.slack_before_flood : o.slack_before_ebb), value: 0, type: "S" });
  }
  return events;
}

// Events in [start, end) (milliseconds since the epoch), in time order,
// each time rounded to the minute.
export function stationEvents(record, start, end, units) {
  const raw = record.kind === "tide" ? tideEvents(record, start, end, units) : currentEvents(record, start, end);
  return raw
    .map((e) => ({ ...e, time: Math.round(e.time / MINUTE) * MINUTE }))
    .filter((e) => e.time >= start && e.time < end)
    .sort((a, b) => a.time - b.time);
}
