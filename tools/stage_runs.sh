#!/usr/bin/env bash
# Flies every stage through the real game, headless and with fixed input, and
# keeps the engine's log and the last frame's picture at a few moments of each
# stage, so that two builds can be compared run for run.
#
#   tools/stage_runs.sh BIN_DIR OUT_DIR [STAGE...]   run (all stages by default)
#   tools/stage_runs.sh compare OUT_A OUT_B          same/different per stage
#
# BIN_DIR is a build's bin folder (brisvale2, its libraries and db.qvt).
# Each stage is started from free battle on easy with the conductor, from a
# save where every stage is cleared and every upgrade bought; the pilot fires
# and holds the shield throughout and moves as the stage's row says. Each
# moment is a run of its own to its frame count: "early" a quarter of the way
# to the boss, "waves" halfway, "boss" 10 s into the boss, "late" 45 s into
# it. OUT_DIR/<stage>/<moment>.{png,log,status} are written.
# JOBS (default 5) runs go at once, on CPUS (default 2-7); MOMENTS (say
# "boss|late") and PATTERN (a pilot for every stage) narrow or vary a run.
set -euo pipefail

readonly SEED=12345
readonly KEY_GAP=25      # menu keys this far apart pass the menus' repeat guard
readonly FRAME_MS=16

# name, free-battle slot (four to a row), when its boss comes (ms of play),
# how the pilot moves (see write_keys): the one found to last longest there
readonly STAGES="
soveta 0 106000 still
ulmika 1 99000 still
brevalt 2 103000 still
ormo 3 107000 still
lomira 4 96000 still
quilla 5 103000 still
piskel 6 102000 30:15
dorvia 7 115000 still
hessla 8 101000 still
vessa 9 120000 still
drovain 10 135000 still
pirela 11 106000 right
vexa 12 110000 still
zeltana 13 140000 still
kirrow 14 127000 still
tolvani 15 100000 still
sarvel 16 120000 still
lirune 17 115000 still
korrin 18 123000 still
"

usage() {
  sed -n '6,7p' "$0" | sed 's/^# *//' >&2
  exit 64
}

compare() {
  local a=$1 b=$2 stage differ=0
  for stage in $(awk 'NF {print $1}' <<<"$STAGES"); do
    if [ ! -d "$a/$stage" ] && [ ! -d "$b/$stage" ]; then continue; fi
    local bad=""
    for file in $( (ls "$a/$stage" 2>/dev/null; ls "$b/$stage" 2>/dev/null) | sort -u); do
      cmp -s "$a/$stage/$file" "$b/$stage/$file" || bad+=" $file"
    done
    if [ -z "$bad" ]; then
      echo "$stage same"
    else
      echo "$stage different:$bad"
      differ=1
    fi
  done
  return $differ
}

# The key script: title, free battle, the conductor, the stage's slot, easy;
# then fire and shield held and the pattern's moves until `frames`.
write_keys() {
  local slot=$1 pattern=$2 frames=$3 frame=5 key
  local keys=(enter right z z)
  for ((i = 0; i < slot / 4; ++i)); do keys+=(down); done
  for ((i = 0; i < slot % 4; ++i)); do keys+=(right); done
  keys+=(z down z)
  for key in "${keys[@]}"; do
    echo "$frame tap $key"
    frame=$((frame + KEY_GAP))
  done
  local play=$((frame - KEY_GAP))
  echo "$((play + 20)) press z"
  echo "$((play + 20)) press x"
  # still: stay in the middle; left, right: keep to that side; otherwise
  # "every:hold": a move this often, held this long, out and back left then
  # right about the middle.
  case $pattern in
    still) return 0 ;;
    left | right) echo "$((play + 20)) press $pattern"; return 0 ;;
  esac
  local every=${pattern%:*} hold=${pattern#*:} sides=(left right right left) n=0
  for ((frame = play + 20 + every; frame + hold < frames; frame += every)); do
    echo "$frame press ${sides[n % 4]}"
    echo "$((frame + hold)) release ${sides[n % 4]}"
    n=$((n + 1))
  done
}

# Every stage cleared on standard, so free battle offers them all; the shop's
# four items bought and every upgrade at its top level, to last to the boss.
write_save() {
  local i
  head -c 480 /dev/zero
  printf 'REINRECODROPGUID'
  head -c $((600 - 496)) /dev/zero
  for ((i = 0; i < 6; ++i)); do printf '\005\000\000\000'; done
  head -c $((800 - 624)) /dev/zero
  for ((i = 0; i < 19; ++i)); do printf '\003\000\000\000'; done
  head -c $((2012 - 876)) /dev/zero
}

# One run: stage, slot, pattern, moment, frame count.
run_one() {
  local stage=$1 slot=$2 pattern=$3 moment=$4 frames=$5
  local dir="$OUT/$stage" work
  work=$(mktemp -d "$OUT/.work.XXXXXX")
  write_keys "$slot" "$pattern" "$frames" >"$work/keys.txt"
  write_save >"$work/system.dat"
  local status=0
  (cd "$work" && env -i PATH="$PATH" TAVRENIX_HEADLESS=1 TAVRENIX_FRAME_MS=$FRAME_MS TAVRENIX_SEED=$SEED \
    TAVRENIX_FRAMES="$frames" TAVRENIX_INPUT=keys.txt TAVRENIX_SCREENSHOT=shot.png \
    "$BIN/brisvale2" >stdout.txt 2>stderr.txt) || status=$?
  mv "$work/shot.png" "$dir/$moment.png" 2>/dev/null || true
  # The log has no clock stamps; the working folder's name is the one thing
  # that changes from run to run.
  sed "s|$work|WORK|g" "$work/tavrenix.log" >"$dir/$moment.log"
  {
    echo "frames $frames exit $status"
    sed "s|$work|WORK|g" "$work/stdout.txt" "$work/stderr.txt"
  } >"$dir/$moment.status"
  rm -rf "$work"
  echo "$stage $moment ($frames frames): exit $status"
}

[ $# -ge 1 ] || usage
if [ "$1" = compare ]; then
  [ $# -eq 3 ] || usage
  compare "$2" "$3"
  exit
fi
[ $# -ge 2 ] || usage
BIN=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
shift 2
export BIN OUT KEY_GAP FRAME_MS SEED
export -f run_one write_keys write_save
[ -x "$BIN/brisvale2" ] || { echo "no brisvale2 in $BIN" >&2; exit 1; }

# Play starts with the last menu key (see write_keys).
jobs_list=$(awk -v want=" $* " -v gap=$KEY_GAP -v ms=$FRAME_MS -v pattern="${PATTERN:-}" '
  NF && (want == "  " || index(want, " " $1 " ")) {
    start = 5 + gap * (6 + int($2 / 4) + $2 % 4)
    boss = start + int($3 / ms)
    p = pattern == "" ? $4 : pattern
    print $1, $2, p, "early", start + int($3 / ms / 4)
    print $1, $2, p, "waves", start + int($3 / ms / 2)
    print $1, $2, p, "boss", boss + int(10000 / ms)
    print $1, $2, p, "late", boss + int(45000 / ms)
  }' <<<"$STAGES")
[ -n "$jobs_list" ] || { echo "no such stage: $*" >&2; exit 64; }
for stage in $(awk '{print $1}' <<<"$jobs_list" | sort -u); do
  rm -rf "${OUT:?}/$stage"
  mkdir -p "$OUT/$stage"
done
# Longest runs first, so the last to finish are short ones.
grep -E " (${MOMENTS:-early|waves|boss|late}) " <<<"$jobs_list" | sort -k5,5nr |
  taskset -c "${CPUS:-2-7}" xargs -P "${JOBS:-5}" -L 1 bash -c 'run_one "$@"' _
