"""Reads BR Code payloads (one per line of the file named first) and prints,
for each, one JSON line: {"crc": true|false, "fields": {...}} with the
top-level fields and the sub-fields of 26 and 62 by id, or {"error": ...}
when the payload is not a sequence of id, two-digit length, value. The CRC
is computed here, bit by bit, independently of the module's code."""
import json
import sys


def crc16_ccitt(data: bytes) -> int:
    crc = 0xFFFF
    for byte in data:
        for bit in range(7, -1, -1):
            top = (crc >> 15) & 1
            crc = (crc << 1) & 0xFFFF
            if top ^ ((byte >> bit) & 1):
                crc ^= 0x1021
    return crc


def fields(text: str) -> dict:
    out, i = {}, 0
    while i < len(text):
        if i + 4 > len(text):
            raise ValueError("truncated field at %d" % i)
        fid, size = text[i:i + 2], text[i + 2:i + 4]
        if not (fid.isdigit() and size.isdigit()):
            raise ValueError("bad id or length at %d" % i)
        value = text[i + 4:i + 4 + int(size)]
        if len(value) != int(size):
            raise ValueError("field %s shorter than its length" % fid)
        if fid in out:
            raise ValueError("field %s repeated" % fid)
        out[fid] = value
        i += 4 + int(size)
    return out


for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    try:
        top = fields(line)
        for nested in ("26", "62"):
            if nested in top:
                top[nested] = fields(top[nested])
        ok = line.endswith(top.get("63", "")) and len(top.get("63", "")) == 4 and \
            "%04X" % crc16_ccitt(line[:-4].encode("ascii")) == top["63"] and line.startswith("000201")
        print(json.dumps({"crc": ok, "fields": top}))
    except ValueError as e:
        print(json.dumps({"error": str(e)}))
