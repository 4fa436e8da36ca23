#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, skipping
# those already installed. Runs apt-get update once, only when something is
# missing.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ make pkg-config qt6-base-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev
  nlohmann-json3-dev libqrencode-dev libxlsxwriter-dev zlib1g-dev fonts-liberation
  libbenchmark-dev binutils libxcb1-dev
  # tests
  libgtest-dev libgmock-dev libcpp-httplib-dev poppler-utils zbar-tools python3-xlrd openssl xvfb xdotool
  # formatting check (scripts/format.sh)
  clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
