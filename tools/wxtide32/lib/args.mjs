// The command line: -nowarn -gstart YYYY:MM:DD:HH:MM -tz ±HH:MM
// -location "NAME" -units m|ft -text N -csv -textfile "PATH", or -list.

export class UsageError extends Error {}

function need(argv, i, option) {
  if (i + 1 >= argv.length) throw new UsageError(`${option} needs a value`);
  return argv[i + 1];
}

function parseStart(text) {
  const m = /^(\d{4}):(\d{2}):(\d{2}):(\d{2}):(\d{2})$/.exec(text);
  if (!m) throw new UsageError(`-gstart wants YYYY:MM:DD:HH:MM, not "${text}"`);
  const [year, month, day, hour, minute] = m.slice(1).map(Number);
  const probe = new Date(Date.UTC(year, month - 1, day));
  if (month < 1 || month > 12 || probe.getUTCDate() !== day || probe.getUTCMonth() !== month - 1 ||
      hour > 23 || minute > 59) {
    throw new UsageError(`-gstart ${text} is not a real date and time`);
  }
  return { year, month, day, hour, minute };
}

function parseZone(text) {
  const m = /^([+-])(\d{2}):(\d{2})$/.exec(text);
  if (!m) throw new UsageError(`-tz wants +HH:MM or -HH:MM, not "${text}"`);
  const hours = Number(m[2]);
  const minutes = Number(m[3]);
  if (hours > 23 || minutes > 59) throw new UsageError(`-tz ${text} is out of range`);
  return (m[1] === "-" ? -1 : 1) * (hours * 60 + minutes);
}

// Returns { list: true } or the request; throws UsageError on anything else.
export function parseArgs(argv) {
  if (argv.length === 1 && argv[0] === "-list") return { list: true };
  const request = { units: "m", days: 1, textfile: null, start: null, zoneMinutes: null, location: null };
  for (let i = 0; i < argv.length; ++i) {
    const option = argv[i];
    switch (option) {
      case "-nowarn":
      case "-csv":
        break;
      case "-gstart":
        request.start = parseStart(need(argv, i++, option));
        break;
      case "-tz":
        request.zoneMinutes = parseZone(need(argv, i++, option));
        break;
      case "-location":
        request.location = need(argv, i++, option);
        break;
      case "-units": {
        const units = need(argv, i++, option);
        if (units !== "m" && units !== "ft") throw new UsageError(`-units wants m or ft, not "${units}"`);
        request.units = units;
        break;
      }
      case "-text": {
        const days = need(argv, i++, option);
        if (!/^\d{1,3}$/.test(days) || Number(days) < 1 || Number(days) > 366) {
          throw new UsageError(`-text wants a number of days from 1 to 366, not "${days}"`);
        }
        request.days = Number(days);
        break;
      }
      case "-textfile":
        request.textfile = need(argv, i++, option);
        if (request.textfile === "") throw new UsageError("-textfile needs a path");
        break;
      default:
        throw new UsageError(`unknown argument "${option}"`);
    }
  }
  if (!request.start) throw new UsageError("-gstart is missing");
  if (request.zoneMinutes === null) throw new UsageError("-tz is missing");
  if (request.location === null) throw new UsageError("-location is missing");
  return request;
}
