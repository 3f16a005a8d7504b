// Writes a file whole: under a temporary name first, then renamed over the
// old one, so that a reader never sees half a file.
import fs from "node:fs";

export function writeWhole(file, data) {
  const tmp = `${file}.tmp-${process.pid}`;
  try {
    fs.writeFileSync(tmp, data);
    fs.renameSync(tmp, file);
  } catch (err) {
    try { fs.unlinkSync(tmp); } catch { /* nothing left to remove */ }
    throw err;
  }
}
