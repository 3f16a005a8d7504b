// Reads the set-up step's index and one station record from the pack.
// The index is text, one station a line, sorted by match key:
//   key TAB name TAB latitude TAB longitude TAB kind TAB offset TAB length
// so that finding one name is a single search in the file's text, with no
// parsing of the other 8,000 lines (a run stays well under the time budget).
import fs from "node:fs";
import path from "node:path";
import { matchKey } from "./names.mjs";

function parseLine(line) {
  const [key, name, lat, lon, kind, offset, length] = line.split("\t");
  return { key, name, lat: Number(lat), lon: Number(lon), kind, offset: Number(offset), length: Number(length) };
}

export function indexLine(record, offset, length) {
  return [matchKey(record.name), record.name, record.lat, record.lon, record.kind === "tide" ? "T" : "C", offset, length].join("\t");
}

export class StationStore {
  constructor(folder) {
    this.folder = folder;
    this.text = `\n${fs.readFileSync(path.join(folder, "index.tsv"), "utf8")}`;
    this.all = null;
  }

  get entries() {
    if (!this.all) this.all = this.text.slice(1).split("\n").filter((l) => l !== "").map(parseLine);
    return this.all;
  }

  find(name) {
    const at = this.text.indexOf(`\n${matchKey(name)}\t`);
    if (at < 0) return null;
    const end = this.text.indexOf("\n", at + 1);
    return parseLine(this.text.slice(at + 1, end < 0 ? undefined : end));
  }

  // The nearest tide station within maxKm, with its distance, or null.
  nearestTide(lat, lon, maxKm) {
    let best = null;
    for (const e of this.entries) {
      if (e.kind !== "T") continue;
      const km = distanceKm(lat, lon, e.lat, e.lon);
      if (km <= maxKm && (!best || km < best.km)) best = { entry: e, km };
    }
    return best;
  }

  load(entry) {
    const fd = fs.openSync(path.join(this.folder, "stations.bin"), "r");
    try {
      const buf = Buffer.alloc(entry.length);
      fs.readSync(fd, buf, 0, entry.length, entry.offset);
      return JSON.parse(buf.toString("utf8"));
    } finally {
      fs.closeSync(fd);
    }
  }
}

// Great-circle distance on a sphere of the Earth's mean radius.
export function distanceKm(lat1, lon1, lat2, lon2) {
  const rad = Math.PI / 180;
  const dLat = (lat2 - lat1) * rad;
  const dLon = (lon2 - lon1) * rad;
  const a = Math.sin(dLat / 2) ** 2 + Math.cos(lat1 * rad) * Math.cos(lat2 * rad) * Math.sin(dLon / 2) ** 2;
  return 2 * 6371.0088 * Math.asin(Math.min(1, Math.sqrt(a)));
}
