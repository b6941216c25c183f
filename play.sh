#!/usr/bin/env bash
# Sets up, builds and starts the game. Progress (system.dat) is kept in
# $BRISVALE2_SAVE_DIR (default: ~/.local/share/brisvale2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/setup.sh"
save_dir="${BRISVALE2_SAVE_DIR:-$HOME/.local/share/brisvale2}"
mkdir -p "$save_dir"
cd "$save_dir"
exec "$here/${BUILD_DIR:-build}/bin/brisvale2"
