#!/usr/bin/env bash
# Formats every C++ source and header of the tree with clang-format and the
# top .clang-format; with --check it changes nothing and fails, naming the
# files and lines, when a file is not formatted. Test data that must keep
# its own layout (the include and link check fixtures) carries a
# .clang-format that disables formatting.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=format
case "${1:-}" in
  --check) mode=check ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null; then
  echo "scripts/format.sh: clang-format is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi

mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if [ "$mode" = check ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror
  echo "scripts/format.sh: ${#files[@]} files formatted as .clang-format says"
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
fi
