// Quillmoor's tide program: speaks the classic WXTide32 command line and
// writes its comma-separated output file.
import path from "node:path";
import { parseArgs, UsageError } from "./args.mjs";
import { StationStore } from "./store.mjs";
import { findLocation } from "./locations.mjs";
import { stationEvents } from "./predict.mjs";
import { outputText } from "./format.mjs";
import { writeWhole } from "./files.mjs";

// A place of the location list gets the nearest tide station this close.
export const NEAREST_KM = 50;

const USAGE = "usage: wxtide32 -nowarn -gstart YYYY:MM:DD:HH:MM -tz +HH:MM -location \"NAME\" " +
  "-units m|ft -text N -csv -textfile \"PATH\"\n       wxtide32 -list\n";

function emit(request, text) {
  if (request.textfile) writeWhole(request.textfile, text);
  else process.stdout.write(text);
}

// Returns the exit status: 0 done, 1 an ERROR line was written, 2 bad arguments.
// options.programPath: this program's path; its folder holds the station
// data, the folder above it is Quillmoor's, with "location.csv".
export function main(argv, options) {
  const dataFolder = options.dataFolder ?? path.dirname(path.resolve(options.programPath));
  const programFolder = options.programFolder ?? path.dirname(dataFolder);
  let request;
  try {
    request = parseArgs(argv);
  } catch (err) {
    if (!(err instanceof UsageError)) throw err;
    process.stderr.write(`wxtide32: ${err.message}\n${USAGE}`);
    return 2;
  }

  let store;
  try {
    store = new StationStore(dataFolder);
  } catch (err) {
    const line = `ERROR: station data cannot be read from ${dataFolder} (${err.code ?? err.message})\n`;
    if (request.list) {
      process.stderr.write(line);
    } else {
      emit(request, line);
    }
    return 1;
  }

  if (request.list) {
    const entries = [...store.entries].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    process.stdout.write(entries.map((e) => `${e.name}\t${e.lat}\t${e.lon}\n`).join(""));
    return 0;
  }

  let entry = store.find(request.location);
  let nearTo = null;
  if (!entry) {
    const place = findLocation(path.join(programFolder, "location.csv"), request.location);
    const near = place && store.nearestTide(place.lat, place.lon, NEAREST_KM);
    if (near) {
      entry = near.entry;
      nearTo = { name: place.name, km: near.km };
    } else {
      const why = place ? `has no tide station within ${NEAREST_KM} km` : "is not a tide station or a place of the location list";
      emit(request, `ERROR: Location "${request.location.replace(/\s+/g, " ").trim()}" ${why}\n`);
      return 1;
    }
  }

  const record = store.load(entry);
  const { year, month, day, hour, minute } = request.start;
  const start = Date.UTC(year, month - 1, day, hour, minute) - request.zoneMinutes * 60000;
  const end = start + request.days * 24 * 3600 * 1000;
  const events = stationEvents(record, start, end, request.units);
  emit(request, outputText(record, nearTo, events, request.zoneMinutes, request.units));
  return 0;
}
