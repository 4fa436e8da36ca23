#!/usr/bin/env bash
# Redraws the README's pictures with the host, on a fresh demo database:
# docs/images/freight-list.png, the freight-closing list of the last two
# weeks, and docs/images/slip-341.png, bank 341's demo slip rendered from its
# PDF with pdftoppm (poppler-utils) at 100 dpi, cut below the compensation
# part. Needs a build (./run.sh or scripts/build.sh); $BUILD_DIR names
# another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
HOST=${BUILD_DIR:-build}/bin/vorla-host
OUT=docs/images
if [ ! -x "$HOST" ]; then
  echo "readme-images: $HOST is not built; run scripts/build.sh first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$OUT"
# Off screen on a desktop too: no window flashes up, and the pictures come out
# as on a machine without a display.
export QT_QPA_PLATFORM=offscreen

"$HOST" --data "$work/data" freight --status all --from -14 --screenshot "$OUT/freight-list.png"

"$HOST" slips --banks 341 --out "$work/slips" >/dev/null
# A4 at 100 dpi is 827 pixels wide; the slip ends about 800 pixels down.
pdftoppm -png -r 100 -x 0 -y 0 -W 827 -H 800 -singlefile "$work/slips/boleto-341.pdf" "$OUT/slip-341"

ls -l "$OUT/freight-list.png" "$OUT/slip-341.png"
