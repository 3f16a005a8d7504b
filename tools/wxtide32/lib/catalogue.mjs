// Which stations of @neaps/tide-database the tide program predicts, and the
// record each one needs at run time. Used by the set-up step that writes the
// per-station pack and by the station-list generator, so both agree on the
// stations and their names.
import { uniqueNames } from "./names.mjs";

const round = (x) => Number(x.toPrecision(8));

// Heights are above the chart datum of the station's own tables; where that
// datum is mean sea level, above the lowest astronomical tide instead.
export function chosenDatum(station) {
  const datums = station.datums ?? {};
  if (typeof datums.MSL !== "number") return null;
  let datum = station.chart_datum;
  if (datum === "MSL") datum = "LAT";
  return datum && typeof datums[datum] === "number" ? datum : null;
}

// Redistribution and commercial use must both be allowed.
export function licenceAllows(station) {
  return station.license?.commercial_use === true && !/-nc\b/i.test(station.license?.type ?? "");
}

function constituents(list) {
  return list.map((c) => [c.name, round(c.amplitude), round(c.phase)]);
}

// The stations we can predict, each with what it is predicted from.
// db is the @neaps/tide-database module.
export function predictableStations(db) {
  const out = [];
  for (const s of db.stations) {
    if (!licenceAllows(s)) continue;
    if (s.kind === "tide") {
      const datum = chosenDatum(s);
      if (!datum || s.harmonic_constituents.length === 0) continue;
      if (s.type === "subordinate" && !s.offsets) continue;
      out.push({ station: s, datum, source: s });
    } else if (s.kind === "current") {
      if (s.type === "reference") {
        if (s.harmonic_constituents.length === 0) continue;
        out.push({ station: s, datum: null, source: s });
      } else {
        const ref = s.current?.offsets && db.stationsById.get(s.current.offsets.reference);
        if (!ref || ref.harmonic_constituents.length === 0 || !licenceAllows(ref)) continue;
        out.push({ station: s, datum: null, source: ref });
      }
    }
  }
  return out;
}

// Builds every run-time record; returns them sorted by name.
export function buildRecords(db) {
  const chosen = predictableStations(db);
  const names = uniqueNames(chosen.map((c) => c.station));
  const nameOf = (id) => names.get(id) ?? db.stationsById.get(id)?.name ?? id;
  const records = chosen.map(({ station: s, datum, source }) => {
    const r = {
      id: s.id,
      name: names.get(s.id),
      kind: s.kind,
      type: s.type,
      lat: round(s.latitude),
      lon: round(s.longitude),
      attribution: s.attribution,
      hc: constituents(source.harmonic_constituents),
    };
    if (s.kind === "tide") {
      r.datum = datum;
      r.datums = { MSL: round(s.datums.MSL), [datum]: round(s.datums[datum]) };
      if (s.type === "subordinate") {
        r.offsets = s.offsets;
        r.reference = nameOf(s.offsets.reference);
      }
    } else {
      r.meanFlow = round(source.current?.mean_flow ?? 0);
      if (s.type === "subordinate") {
        r.currentOffsets = s.current.offsets;
        r.reference = nameOf(s.current.offsets.reference);
      }
    }
    return r;
  });
  records.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  return records;
}
