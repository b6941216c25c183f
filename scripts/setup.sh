#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then builds the game, the engine
# library and the resource database into $BUILD_DIR (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsqlite3-dev sqlite3 libgtest-dev googletest libbenchmark-dev
  fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

build_dir="${BUILD_DIR:-build}"
cmake_args=(-G Ninja -S . -B "$build_dir")
if [ "${SANITIZE:-0}" = "1" ]; then
  cmake_args+=(-DBRISVALE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
cmake "${cmake_args[@]}" > /dev/null
cmake --build "$build_dir" -j "$(nproc)"
