// Runs the staged tide program from a program folder of the test's own,
// with the fixture location list beside it.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";

export const here = path.dirname(fileURLToPath(import.meta.url));
export const stage = process.env.WXTIDE32_STAGE;
if (!stage) throw new Error("WXTIDE32_STAGE names the staged tide program folder (set by ctest)");

export function programFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "wxtide32-test-"));
  // Removes the link to the staged program, never what it points to.
  process.on("exit", () => fs.rmSync(dir, { recursive: true, force: true }));
  fs.symlinkSync(stage, path.join(dir, "wxtide32"));
  fs.copyFileSync(path.join(here, "fixtures", "location.csv"), path.join(dir, "location.csv"));
  return dir;
}

// Runs one request; returns { status, text (the output file, or null), stderr }.
export function runTide(dir, { date = "2007:03:15", zone = "+11:00", location, units = "m", days = 1, extra = [] }) {
  const out = path.join(dir, "WXTIDE32.INF");
  fs.rmSync(out, { force: true });
  const args = ["-nowarn", "-gstart", `${date}:01:00`, "-tz", zone, "-location", location, "-units", units,
    "-text", String(days), "-csv", "-textfile", out, ...extra];
  const r = spawnSync(path.join(dir, "wxtide32", "wxtide32"), args, { encoding: "utf8" });
  return { status: r.status, text: fs.existsSync(out) ? fs.readFileSync(out, "utf8") : null, stderr: r.stderr, out };
}

export function eventLines(text) {
  return text.split("\n").filter((l) => /^\d{4},\d{2},\d{2},\d{2},\d{2},-?\d+\.\d{2},[A-Z]$/.test(l));
}
