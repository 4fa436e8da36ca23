"""Reads a bank file as Windows-1252 text with CR LF line ends and checks
fields at their positions. Arguments: FILE WIDTH; on stdin one field a line:
line<TAB>first position<TAB>width<TAB>expected text (positions from 1).
Prints every difference; exits 0 in any case the file could be read."""
import sys

path, width = sys.argv[1], int(sys.argv[2])
data = open(path, "rb").read()
problems = []
if not data.endswith(b"\r\n"):
    problems.append("the file does not end in CR LF")
body = data.decode("cp1252")
lines = body.split("\r\n")[:-1]
for n, line in enumerate(lines, 1):
    if "\r" in line or "\n" in line:
        problems.append(f"line {n}: a line break other than CR LF")
    if len(line) != width:
        problems.append(f"line {n}: {len(line)} characters")
for row in sys.stdin.read().split("\n"):
    if not row:
        continue
    n, first, size, expected = row.split("\t", 3)
    n, first, size = int(n), int(first), int(size)
    if n > len(lines):
        problems.append(f"line {n}: missing")
        continue
    got = lines[n - 1][first - 1:first - 1 + size]
    if got != expected:
        problems.append(f"line {n} {first}-{first + size - 1}: {got!r} != {expected!r}")
if problems:
    print("\n".join(problems))
