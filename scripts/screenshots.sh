#!/usr/bin/env bash
# Takes the README's screenshots of the real program under Xvfb with openbox, so they can be
# made again after a change to the main window:
#   first-run.png  a first start, without settings, on the platform's usual device for Comm
#                  Port 1 with no instrument behind it: the link line and the conditions say
#                  which device was tried and where to assign another;
#   station.png    the simulator's tests in automatic retriggering, taken just after the third
#                  test ended: the overlaid curves and the result panel under the chart.
# The station starts on the simulator's settings (tools/demo/testconfig.txt), as scripts/run.sh
# does.
# Usage: scripts/screenshots.sh [output folder, default docs/images]. Needs a build (BUILD_DIR,
# default build/), Xvfb, openbox, xdotool and ImageMagick; SCREENSHOT_DISPLAY picks the display
# (default :97).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
out="$(mkdir -p "${1:-$here/docs/images}" && cd "${1:-$here/docs/images}" && pwd)"
display="${SCREENSHOT_DISPLAY:-:97}"
title="KM4400 Leak Detector Data Acquisition Software"

for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$build/bin/km4400-daq" ] || { echo "screenshots.sh: build first ($build)" >&2; exit 1; }

work="$(mktemp -d /tmp/km4400.XXXXXX)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
# A display already taken would put other windows in the pictures.
kill -0 "${pids[0]}" 2>/dev/null || { echo "screenshots.sh: display $display is taken" >&2; exit 1; }
openbox >/dev/null 2>&1 &
pids+=($!)

# A station folder of its own: the operator's home (with its Leak folder) and the program's
# data folder.
station() {
  mkdir -p "$work/$1/operator/Leak" "$work/$1/data"
}

# Starts the program in a station folder with plotting on; prints its process id.
start_program() {
  (cd "$work/$1" && HOME="$work/$1/operator" XDG_DATA_HOME="$work/$1/data" \
     exec "$build/bin/km4400-daq" --start-plotting >"$work/$1.log" 2>&1) &
  echo $!
}

# The main window of a program, shown and placed by the window manager.
main_window() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --pid "$1" --name "^$title\$" 2>/dev/null | head -1)" || true
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "screenshots.sh: no main window" >&2; exit 1; }
  # Wider than its least size, as on a station's screen: the chart takes the room.
  xdotool windowsize "$id" 1200 860 >/dev/null 2>&1 || true
  echo "$id"
}

# The window with its frame, as the operator sees it; 256 colours keep the file small.
shoot() {
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  sleep 0.5
  import -window "$1" -frame "$work/shot.png"
  convert "$work/shot.png" +repage -colors 256 -define png:compression-level=9 "$out/$2"
  echo "wrote $out/$2 ($(du -k "$out/$2" | cut -f1) KB)"
}

stop_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# First run: no port device assigned, nothing behind the usual device.
station first
pid="$(start_program first)"
pids+=("$pid")
window="$(main_window "$pid")"
sleep 8
shoot "$window" first-run.png
stop_program "$pid"

# A working station on the simulator, three tests in.
station station
cp "$here/tools/demo/testconfig.txt" "$work/station/"
coproc SIM { exec "$build/bin/km4400-sim" --pty --seed 1 --ready-time 6; }
pids+=("$SIM_PID")
read -r device <&"${SIM[0]}"
printf '1=%s\n' "$device" >"$work/station/serialports.txt"
pid="$(start_program station)"
pids+=("$pid")
window="$(main_window "$pid")"
for _ in $(seq 1800); do
  [ "$(find "$work/station/operator/Leak" -type f | wc -l)" -ge 3 ] && break
  sleep 0.1
done
sleep 1
shoot "$window" station.png
stop_program "$pid"
