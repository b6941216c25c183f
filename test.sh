#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/setup.sh"
cd "$here/${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" --timeout 600
