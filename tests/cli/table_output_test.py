"""velkar --table read as a spreadsheet and a terminal read it.

The CSV and TSV go through Python's csv reader in strict mode, as UTF-8 with
nothing but the grid on standard output; the aligned table is measured with
the Unicode East Asian widths, so that its columns line up on a terminal.
Usage: table_output_test.py PROGRAM
"""

import csv
import io
import os
import subprocess
import sys
import unicodedata

PROGRAM = sys.argv[1]
FIGURES = ["500", "15", "40", "1..2.5/0.25", "20..35/5"]
RATES = ["1", "1.25", "1.5", "1.75", "2", "2.25", "2.5"]
YEARS = ["20", "25", "30", "35"]
CORNER = "年利＼期間"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*options):
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    done = subprocess.run([PROGRAM, "--table", *FIGURES, *options], capture_output=True, env=environment)
    check(done.returncode == 0, f"{options}: exit status {done.returncode}: {done.stderr!r}")
    check(done.stderr == b"", f"{options}: standard error {done.stderr!r}")
    check(not done.stdout.startswith(b"\xef\xbb\xbf"), f"{options}: a byte-order mark")
    return done.stdout.decode("utf-8", errors="strict")


def parsed(text, dialect):
    rows = list(csv.reader(io.StringIO(text, newline=""), dialect=dialect, strict=True))
    check(rows[0] == [CORNER, *YEARS], f"{dialect}: header {rows[0]}")
    check([row[0] for row in rows[1:]] == RATES, f"{dialect}: rates {[row[0] for row in rows[1:]]}")
    for row in rows[1:]:
        check(len(row) == len(YEARS) + 1, f"{dialect}: row {row}")
        for cell in row[1:]:
            check(cell.isascii() and cell.isdigit(), f"{dialect}: not a plain figure: {cell!r}")
    return rows


def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


csv_rows = parsed(run("--format", "csv"), "excel")
tsv_rows = parsed(run("--format", "tsv"), "excel-tab")
check(csv_rows == tsv_rows, "CSV and TSV differ")
costs_rows = parsed(run("--format", "csv", "--costs", "5"), "excel")
for plain, after in zip(csv_rows[1:], costs_rows[1:]):
    for price, less in zip(plain[1:], after[1:]):
        check(int(less) < int(price), f"costs do not lower {price} ({less})")

# The aligned table: the same figures, grouped; every line as wide as the
# header, and each column's figures ending where its year ends.
lines = run().splitlines()
check(len(lines) == len(csv_rows), f"text: {len(lines)} lines")
header_ends = []
position = 0
for i, c in enumerate(lines[0]):
    position += width(c)
    if c != " " and (i + 1 == len(lines[0]) or lines[0][i + 1] == " "):
        header_ends.append(position)
for line, row in zip(lines, csv_rows):
    check(width(line) == width(lines[0]), f"text: {line!r} is not as wide as the header")
    check([word.replace(",", "") for word in line.split()] == row, f"text: {line!r} against {row}")
    ends = []
    position = 0
    for i, c in enumerate(line):
        position += width(c)
        if c != " " and (i + 1 == len(line) or line[i + 1] == " "):
            ends.append(position)
    check(ends[1:] == header_ends[1:], f"text: {line!r} is out of line with the header")
for line in lines[1:]:
    for word in line.split()[1:]:
        check(f"{int(word.replace(',', '')):,}" == word, f"text: {word} is not grouped as the window shows it")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
