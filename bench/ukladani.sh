#!/usr/bin/env bash
# Kills a process that saves the settings over and over (folders, then font, each one save) at random
# moments, N times (default 300), and checks after each kill that the file is whole: exactly one of the
# four files that whole saves can leave, never old and new values mixed, never cut short. Temporary
# files that a kill left behind must be gone after the next save. Run after building (build/ or
# $KALVORA_BUILD).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVORA_BUILD:-$root/build}
prog=$build/bench/kalvora_bench_ukladani
n=${1:-300}
[ -x "$prog" ] || { echo "Build first: cmake --build $build --target kalvora_bench_ukladani" >&2; exit 1; }

dir=$(mktemp -d -p "$build" ukladani.XXXXXX)
trap 'rm -rf "$dir"' EXIT
"$prog" pripravit "$dir"
ini=$dir/Kalvora.ini

whole=0 mixed=0 leftovers=0 kills_with_leftovers=0 not_removed=0
declare -A states=()
zbytky() { find "$dir" -maxdepth 1 -name '.Kalvora.ini.kalvora-*' | wc -l; }
for i in $(seq "$n"); do
    "$prog" ukladat "$ini" &
    pid=$!
    # 20 to 219 ms: past the start of the process, at any point of a save.
    sleep "0.$(printf '%03d' $((RANDOM % 200 + 20)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true

    state=""
    for ref in "$dir"/ref-*.ini; do
        if cmp -s "$ini" "$ref"; then state=$(basename "$ref" .ini); fi
    done
    if [ -n "$state" ]; then
        whole=$((whole + 1))
        states[$state]=$((${states[$state]:-0} + 1))
    else
        mixed=$((mixed + 1))
        echo "kill $i: the file is none of the whole files:" >&2
        cat -A "$ini" >&2
        cp "$dir/ref-AA.ini" "$ini"
    fi
    left=$(zbytky)
    if [ "$left" -gt 0 ]; then
        leftovers=$((leftovers + left))
        kills_with_leftovers=$((kills_with_leftovers + 1))
        "$prog" jednou "$ini"
        [ "$(zbytky)" -eq 0 ] || not_removed=$((not_removed + 1))
    fi
done

echo "kills: $n"
echo "whole old or whole new: $whole ($(for s in "${!states[@]}"; do printf '%s=%s ' "${s#ref-}" "${states[$s]}"; done))"
echo "mixed or cut short: $mixed"
echo "kills that left temporary files: $kills_with_leftovers (files: $leftovers); left after the next save: $not_removed"
[ "$mixed" -eq 0 ] && [ "$not_removed" -eq 0 ]
