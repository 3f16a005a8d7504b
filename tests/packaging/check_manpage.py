#!/usr/bin/env python3
"""The manual page of quillmoor-cli against the program's own --help.

usage: check_manpage.py QUILLMOOR_CLI MANPAGE

Every command the main --help lists has a subsection under COMMANDS and the
other way round; every option a command's --help lists is described in that
command's subsection or under OPTIONS, and the subsection describes no option
the command does not list; every value of a --format choice is named; the
page describes no option that no --help lists. Exits 1 naming every
difference.
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


def help_text(cli, *args):
    run = subprocess.run([cli, *args, "--help"], capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        sys.exit(f"{cli} {' '.join(args)} --help exited {run.returncode}: {run.stderr}")
    return run.stdout


def commands_of(main_help):
    """The names in the main --help's "Commands:" list."""
    names = []
    lines = main_help.splitlines()
    start = lines.index("Commands:") + 1
    for line in lines[start:]:
        if not line.strip():
            break
        names.append(line.split()[0])
    return names


def plain(roff):
    """The page's text with the roff escapes that matter here removed."""
    text = re.sub(r"\\f[BIRP]", "", roff)
    text = text.replace("\\-", "-").replace("\\(em", "-")
    return "\n".join(line for line in text.splitlines() if not line.startswith('.\\"'))


def sections(text):
    """{".SH name": body} and {".SS first word": body} of the page."""
    sh, ss = {}, {}
    current_sh = current_ss = None
    for line in text.splitlines():
        if line.startswith(".SH "):
            current_sh = line[4:].strip().strip('"')
            current_ss = None
            sh[current_sh] = []
            continue
        if line.startswith(".SS ") and current_sh == "COMMANDS":
            current_ss = line[4:].strip().strip('"').split()[0]
            ss[current_ss] = []
            continue
        if current_ss is not None:
            ss[current_ss].append(line)
        elif current_sh is not None:
            sh[current_sh].append(line)
    return ({k: "\n".join(v) for k, v in sh.items()}, {k: "\n".join(v) for k, v in ss.items()})


def main():
    cli, page = sys.argv[1], sys.argv[2]
    with open(page, encoding="utf-8") as f:
        text = plain(f.read())
    sh, ss = sections(text)
    problems = []

    main_help = help_text(cli)
    commands = commands_of(main_help)
    if not commands:
        problems.append("the main --help lists no commands")
    for missing in sorted(set(commands) - set(ss)):
        problems.append(f"command '{missing}' is in --help but has no subsection under COMMANDS")
    for extra in sorted(set(ss) - set(commands)):
        problems.append(f"the page describes command '{extra}', which --help does not list")

    common = set(OPTION.findall(sh.get("OPTIONS", "")))
    listed = set(OPTION.findall(main_help))
    for option in sorted(listed - set(OPTION.findall(text))):
        problems.append(f"the main --help lists {option}, which the page does not describe")
    for command in commands:
        own_help = help_text(cli, command)
        wanted = set(OPTION.findall(own_help)) - {"--help"}
        listed |= wanted
        described = set(OPTION.findall(ss.get(command, "")))
        for option in sorted(wanted - described - common):
            problems.append(f"'{command} --help' lists {option}, which the page does not describe")
        for option in sorted(described - wanted):
            problems.append(f"the page gives '{command}' the option {option}, which its --help does not list")
        choices = {v for c in re.findall(r"--format ([a-z|]+)", own_help) for v in c.split("|")}
        for value in sorted(choices):
            if not re.search(rf"\b{re.escape(value)}\b", ss.get(command, "")):
                problems.append(f"'{command} --help' offers --format {value}, which the page does not name")

    for option in sorted(set(OPTION.findall(text)) - listed - {"--help"}):
        problems.append(f"the page describes {option}, which no --help lists")
    if "--version" in listed:
        # The page's title line names the version the program reports.
        version = subprocess.run([cli, "--version"], capture_output=True, text=True, timeout=60).stdout.split()
        title = next((line for line in text.splitlines() if line.startswith(".TH ")), "")
        if not version or version[-1] not in title:
            problems.append(f"the page's title line '{title}' does not name version {version[-1:] or '?'}")
    if "--help" not in common:
        problems.append("the page does not describe --help under OPTIONS")
    for needed in ("EXIT STATUS", "EXAMPLES"):
        if needed not in sh:
            problems.append(f"the page has no {needed} section")

    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"{len(commands)} commands and {len(listed)} options agree with --help")
    return 0


if __name__ == "__main__":
    sys.exit(main())
