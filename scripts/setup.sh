#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then builds into $BUILD_DIR
# (default: build) the targets given as arguments, or everything without any.
# SANITIZE=1 builds with the sanitizers, WERROR=1 treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev zlib1g-dev libpng-dev libasound2-dev
  libsqlite3-dev sqlite3 libgtest-dev googletest libbenchmark-dev
  fonts-dejavu-core xvfb)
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
  # -O1 keeps the sanitized suite within reach of a two-core machine.
  cmake_args+=(-DBRISVALE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1")
fi
cmake_args+=(-DBRISVALE_WERROR="$([ "${WERROR:-0}" = "1" ] && echo ON || echo OFF)")
cmake "${cmake_args[@]}" > /dev/null
build_args=()
[ $# -eq 0 ] || build_args=(--target "$@")
cmake --build "$build_dir" -j "$(nproc)" "${build_args[@]}"
