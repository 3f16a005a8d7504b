// The output file's text.

function latText(lat) {
  return `${Math.abs(lat).toFixed(4)} ${lat < 0 ? "S" : "N"}`;
}
function lonText(lon) {
  return `${Math.abs(lon).toFixed(4)} ${lon < 0 ? "W" : "E"}`;
}
const pad2 = (n) => String(n).padStart(2, "0");

function valueText(x) {
  const text = x.toFixed(2);
  return text === "-0.00" ? "0.00" : text;
}

function signed(n) {
  return n < 0 ? String(n) : `+${n}`;
}

function correctionsLine(record) {
  if (record.kind === "tide") {
    const o = record.offsets;
    const h = o.height ?? {};
    const t = o.time ?? {};
    const height = (v) => (h.type === "fixed" ? `${signed(Number(v ?? 0).toFixed(2))} m` : `x${Number(v ?? 1).toFixed(2)}`);
    return `Corrections: to ${record.reference}: high water ${signed(t.high ?? 0)} min ${height(h.high)}, ` +
      `low water ${signed(t.low ?? 0)} min ${height(h.low)}`;
  }
  const o = record.currentOffsets;
  const m = (v) => signed(v ?? 0);
  return `Corrections: to ${record.reference}: slack before flood ${m(o.slack_before_flood)} min, ` +
    `maximum flood ${m(o.flood_time)} min x${Number(o.flood_speed_ratio ?? 1).toFixed(2)}, ` +
    `slack before ebb ${m(o.slack_before_ebb)} min, maximum ebb ${m(o.ebb_time)} min x${Number(o.ebb_speed_ratio ?? 1).toFixed(2)}`;
}

// record: the station; nearTo: { name, km } when the station stands in for
// a place of the location list; events in local time by zoneMinutes.
export function outputText(record, nearTo, events, zoneMinutes, units) {
  const lines = [];
  let first = record.name;
  if (nearTo) first += `, ${nearTo.km.toFixed(1)} km from ${nearTo.name}`;
  const datum = record.kind === "tide" ? `heights in ${units === "ft" ? "feet" : "metres"} above ${record.datum}` : "speeds in knots, flood positive";
  first += `, ${latText(record.lat)} ${lonText(record.lon)}, ${datum}, ${record.attribution}`;
  lines.push(first);
  if (record.type === "subordinate") lines.push(correctionsLine(record));
  lines.push(record.kind === "tide"
    ? `Year,Month,Day,Hour,Minute,Height (${units}),Type (H high water / L low water)`
    : "Year,Month,Day,Hour,Minute,Speed (knots),Type (S slack / F maximum flood / E maximum ebb)");
  for (const e of events) {
    const t = new Date(e.time + zoneMinutes * 60000);
    lines.push([t.getUTCFullYear(), pad2(t.getUTCMonth() + 1), pad2(t.getUTCDate()), pad2(t.getUTCHours()),
      pad2(t.getUTCMinutes()), valueText(e.value), e.type].join(","));
  }
  return lines.join("\n") + "\n";
}
