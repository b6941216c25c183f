#!/usr/bin/env bash
# Sets up, builds and starts the game. Progress (system.dat) is kept in
# $BRISVALE2_SAVE_DIR (default: ~/.local/share/brisvale2), and the engine's log
# (tavrenix.log) goes there too. Only what the game runs with is built here;
# ./test.sh builds the tests and the benchmarks.
set -euo pipefail
# Said before any set-up, so that nothing is built for a run that cannot start.
if [[ -z "${BRISVALE2_SAVE_DIR:-}" && -z "${HOME:-}" ]]; then
  echo "play.sh: neither BRISVALE2_SAVE_DIR nor HOME is set: set BRISVALE2_SAVE_DIR to the folder that keeps the save (or set HOME)" >&2
  exit 1
fi
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/setup.sh" brisvale2 tavrenix bvplatform bvmessagebox resource_db
save_dir="${BRISVALE2_SAVE_DIR:-$HOME/.local/share/brisvale2}"
mkdir -p "$save_dir"
cd "$save_dir"
exec "$here/${BUILD_DIR:-build}/bin/brisvale2"
