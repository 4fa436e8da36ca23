#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host on the embedded
# database. Arguments go to vorla-host (default: info).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
bash scripts/build.sh
if [ $# -eq 0 ]; then set -- info; fi
exec build/bin/vorla-host "$@"
