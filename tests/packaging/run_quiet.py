#!/usr/bin/env python3
"""Runs a checking tool and fails on its failure or on any warning it prints.

usage: run_quiet.py TOOL [ARGS...]

Exit 77 (a skipped test) with a message when TOOL is not installed.
"""
import re
import shutil
import subprocess
import sys

WARNING = re.compile(r"^(W|E): |\b(warning|error):", re.IGNORECASE | re.MULTILINE)


def main():
    tool = sys.argv[1]
    if shutil.which(tool) is None:
        print(f"SKIPPED: {tool} is not installed (scripts/setup-deps.sh installs it as root)")
        return 77
    run = subprocess.run(sys.argv[1:], capture_output=True, text=True, timeout=120)
    output = run.stdout + run.stderr
    print(output, end="")
    if run.returncode != 0:
        print(f"{tool} exited {run.returncode}")
        return 1
    if WARNING.search(output):
        print(f"{tool} warned")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
