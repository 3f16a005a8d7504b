// Set-up step: writes what the tide program reads at run time, so that a
// run loads one station instead of the whole database:
//   stations.bin  one JSON record per station, back to back
//   index.tsv     one line a station, sorted by match key (see lib/store.mjs)
// Usage: node build-data.mjs OUTPUT_FOLDER
import * as db from "@neaps/tide-database";
import fs from "node:fs";
import path from "node:path";
import { buildRecords } from "./lib/catalogue.mjs";
import { indexLine } from "./lib/store.mjs";
import { writeWhole } from "./lib/files.mjs";

const out = process.argv[2];
if (!out) {
  process.stderr.write("usage: node build-data.mjs OUTPUT_FOLDER\n");
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

const records = buildRecords(db);
const chunks = [];
const index = [];
let offset = 0;
for (const r of records) {
  const bytes = Buffer.from(JSON.stringify(r), "utf8");
  index.push(indexLine(r, offset, bytes.length));
  chunks.push(bytes);
  offset += bytes.length;
}

writeWhole(path.join(out, "stations.bin"), Buffer.concat(chunks));
index.sort();
writeWhole(path.join(out, "index.tsv"), `${index.join("\n")}\n`);
process.stdout.write(`wxtide32: ${records.length} stations written to ${out}\n`);
