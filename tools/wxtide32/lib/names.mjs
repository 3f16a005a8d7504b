// Station names as the station list and the command line carry them.

// How a -location text is compared with a name: case and runs of blanks do
// not count (the location window pads names to 80 characters).
export function matchKey(name) {
  return name.replace(/\s+/g, " ").trim().toLowerCase();
}

// The longest name the station list can carry unchanged, in bytes, so that
// it fits whether the list's reader counts characters or bytes.
export const MAX_NAME_BYTES = 80;

function clean(text) {
  return (text ?? "").replace(/"/g, "'").replace(/[\s\u0000-\u001f]+/g, " ").trim();
}

function bytes(text) {
  return Buffer.byteLength(text, "utf8");
}

function cutToBytes(text, limit) {
  let out = text;
  while (bytes(out) > limit) out = Array.from(out).slice(0, -1).join("");
  return out.trim();
}

// Some US stations carry their state as a postal code; the list spells it out.
const US_STATES = {
  AK: "Alaska", AL: "Alabama", CA: "California", CT: "Connecticut", DC: "District of Columbia",
  DE: "Delaware", FL: "Florida", GA: "Georgia", HI: "Hawaii", LA: "Louisiana", MA: "Massachusetts",
  MD: "Maryland", ME: "Maine", MS: "Mississippi", NC: "North Carolina", NH: "New Hampshire",
  NJ: "New Jersey", NY: "New York", OR: "Oregon", PA: "Pennsylvania", RI: "Rhode Island",
  SC: "South Carolina", TX: "Texas", VA: "Virginia", WA: "Washington",
};

function regionName(station) {
  const region = clean(station.region);
  return station.country === "United States" && US_STATES[region] ? US_STATES[region] : region;
}

// "Name, Region, Country" in the manner of the classic station lists; a
// current station says so after its name.
export function baseName(station) {
  let name = clean(station.name);
  if (station.kind === "current" && !/current/i.test(name)) name += " Current";
  const parts = [name];
  for (const part of [regionName(station), station.country]) {
    const p = clean(part);
    if (p && !parts.some((q) => q.toLowerCase() === p.toLowerCase())) parts.push(p);
  }
  let full = parts.join(", ");
  // Drop the country, then the region, before cutting the name itself.
  while (bytes(full) > MAX_NAME_BYTES && parts.length > 1) {
    parts.pop();
    full = parts.join(", ");
  }
  return cutToBytes(full, MAX_NAME_BYTES);
}

// Gives every station a name of its own (ids sorted, so the same database
// always gives the same names). Returns Map id -> name.
export function uniqueNames(stations) {
  const sorted = [...stations].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  const taken = new Set();
  const names = new Map();
  const claim = (station, name) => {
    taken.add(matchKey(name));
    names.set(station.id, name);
  };
  const groups = new Map();
  for (const s of sorted) {
    const key = matchKey(baseName(s));
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(s);
  }
  for (const group of groups.values()) {
    if (group.length === 1) claim(group[0], baseName(group[0]));
  }
  for (const group of groups.values()) {
    if (group.length === 1) continue;
    for (const s of group) {
      const base = baseName(s);
      const comma = base.indexOf(",");
      const head = comma < 0 ? base : base.slice(0, comma);
      const tail = comma < 0 ? "" : base.slice(comma);
      const context = clean(s.context);
      let candidate = null;
      if (context && !head.toLowerCase().includes(context.toLowerCase())) {
        const withContext = `${head} (${context})${tail}`;
        if (bytes(withContext) <= MAX_NAME_BYTES && !taken.has(matchKey(withContext))) candidate = withContext;
      }
      for (let n = 2; candidate === null; ++n) {
        const suffix = ` #${n}`;
        const numbered = `${cutToBytes(head, MAX_NAME_BYTES - bytes(suffix) - bytes(tail))}${suffix}${tail}`;
        if (bytes(numbered) <= MAX_NAME_BYTES && !taken.has(matchKey(numbered))) candidate = numbered;
      }
      claim(s, candidate);
    }
  }
  return names;
}
