#!/bin/sh
# A failed write of standard output (here a full device) must end with
# status 1 and one line on standard error, never pass for success.
cli="$1"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
"$cli" day 2024-06-21 >/dev/full 2>"$err"
status=$?
if [ "$status" -ne 1 ]; then
  echo "expected status 1, got $status" >&2
  exit 1
fi
if [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q "cannot write the output" "$err"; then
  echo "expected one line naming the write failure, got:" >&2
  cat "$err" >&2
  exit 1
fi
echo "1 passed, 0 failed"
