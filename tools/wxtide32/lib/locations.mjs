// The program's own location list "location.csv": name, latitude and
// longitude in ten-thousandths of a degree, zone. A field may be quoted.
import fs from "node:fs";
import { matchKey } from "./names.mjs";

function splitRecord(line) {
  const fields = [];
  let i = 0;
  while (i <= line.length) {
    while (line[i] === " " || line[i] === "\t") ++i;
    if (line[i] === '"') {
      const close = line.indexOf('"', i + 1);
      if (close < 0) return null;
      fields.push(line.slice(i + 1, close));
      i = close + 1;
      while (line[i] === " " || line[i] === "\t") ++i;
      if (i < line.length && line[i] !== ",") return null;
      ++i;
    } else {
      const comma = line.indexOf(",", i);
      const end = comma < 0 ? line.length : comma;
      fields.push(line.slice(i, end).trim());
      i = end + 1;
    }
  }
  return fields;
}

// The entry of the list named `name` (case and blank runs ignored), or null
// when the file is missing or has no such entry.
export function findLocation(file, name) {
  let text;
  try {
    text = fs.readFileSync(file, "utf8");
  } catch {
    return null;
  }
  const key = matchKey(name);
  // A byte-order mark some editors write is no part of the first name.
  for (const line of text.replace(/^\uFEFF/, "").split(/\r?\n/)) {
    const f = splitRecord(line);
    if (!f || f.length < 3 || matchKey(f[0]) !== key) continue;
    const lat = Number(f[1]) / 10000;
    const lon = Number(f[2]) / 10000;
    if (!Number.isFinite(lat) || !Number.isFinite(lon) || f[1] === "" || f[2] === "") continue;
    return { name: f[0], lat, lon };
  }
  return null;
}
