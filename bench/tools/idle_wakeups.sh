#!/usr/bin/env bash
# What the sound server does while the program sits idle after one voice: its wake-ups (the context
# switches of all its threads) and its processor time over 10 s, with module-suspend-on-idle loaded as
# desktops load it. Printed for no client, after one voice (the player still open), and with it closed.
#
#   tests/support/run_with_pulse.sh bench/tools/idle_wakeups.sh build/bench/bench/play_once VOICE.mp3
set -euo pipefail
player=$1
voice=$2
pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
pactl load-module module-suspend-on-idle timeout=1 >/dev/null
tick=$(getconf CLK_TCK)

snapshot() {
  local switches=0 task
  for task in /proc/"$pid"/task/*; do
    switches=$((switches + $(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")))
  done
  echo "$switches $(awk '{ print $14 + $15 }' /proc/"$pid"/stat)"
}
window() {
  local s0 c0 s1 c1
  read -r s0 c0 < <(snapshot)
  sleep 10
  read -r s1 c1 < <(snapshot)
  echo "$1: wakeups=$((s1 - s0)) cpu_ms=$(((c1 - c0) * 1000 / tick)) sink=$(pactl list short sinks | awk '{ print $NF }')"
}

sleep 2
window "no client"
out=$(mktemp)
"$player" "$voice" 16000 >"$out" &
for _ in $(seq 50); do grep -q ended "$out" && break; sleep 0.1; done
grep -q ended "$out" || { echo "idle_wakeups.sh: the voice did not play" >&2; exit 1; }
sleep 2
window "after one voice, idle"
wait
rm -f "$out"
window "program closed"
