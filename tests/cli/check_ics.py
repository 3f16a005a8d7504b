"""Parses quillmoor-cli's iCalendar output with the icalendar package and
checks the events against the CSV output of the same range."""
import csv
import datetime
import io
import subprocess
import sys

import icalendar

cli = sys.argv[1]
args = ["range", "2026-12-01", "2027-01-05", "--lat", "-33.8667", "--lon", "151.2167",
        "--zone", "+10:00"]
ics_text = subprocess.run([cli, *args, "--format", "ics"], check=True, capture_output=True).stdout
csv_text = subprocess.run([cli, *args, "--format", "csv"], check=True, capture_output=True,
                          text=True).stdout

cal = icalendar.Calendar.from_ical(ics_text)
events = [c for c in cal.walk() if c.name == "VEVENT"]
rows = list(csv.DictReader(io.StringIO(csv_text)))
assert len(rows) == 36, len(rows)

zone = datetime.timezone(datetime.timedelta(hours=10))
by_uid = {str(e["UID"]): e for e in events}
assert len(by_uid) == len(events), "UIDs must be unique"

expected = 0
for row in rows:
    compact = row["date"].replace("-", "")
    for key in ("major1", "major2", "minor1", "minor2"):
        text = row[key]
        if len(text) < 13 or not text[:2].isdigit():
            continue
        expected += 1
        event = by_uid[f"{compact}-{key}@quillmoor"]
        start = event["DTSTART"].dt
        end = event["DTEND"].dt
        assert start.utcoffset() == datetime.timedelta(hours=10), start
        assert start < end, (text, start, end)
        assert start.astimezone(zone).strftime("%H:%M") == text[:5], (text, start)
        assert end.astimezone(zone).strftime("%H:%M") == text[8:13], (text, end)
        kind = "Major" if key.startswith("major") else "Minor"
        assert str(event["SUMMARY"]) == f"{kind} period {text}", event["SUMMARY"]
        if text[5:8] == " < ":
            assert start.date() < datetime.date.fromisoformat(row["date"]), text
        if text[5:8] == " > ":
            assert end.date() > datetime.date.fromisoformat(row["date"]), text
    if row["rating"] == "B":
        expected += 1
        event = by_uid[f"{compact}-best@quillmoor"]
        assert event["DTSTART"].dt == datetime.date.fromisoformat(row["date"])
        assert isinstance(event["DTSTART"].dt, datetime.date)
        assert str(event["SUMMARY"]) == f"Best day ({row['category']})", event["SUMMARY"]

assert len(events) == expected, (len(events), expected)
assert any(r["rating"] == "B" for r in rows)
print(f"cli_ics_parses: {len(events)} events checked")
