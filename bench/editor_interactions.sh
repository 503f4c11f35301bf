#!/usr/bin/env bash
# The CPU a user's interactions cost in the real editor, read from /proc: the editor opens a
# drawing on a virtual display and xdotool clicks, drags, undoes and types as a user would. For
# each action it prints the CPU time of all the editor's threads and of its user-interface thread,
# counted from the action until the editor is idle again, and its resident memory.
# Usage: bench/editor_interactions.sh DRAWING.txt [DRAWLET_BINARY]; BENCH_DISPLAY=:N picks the display,
# and PROFILE="ACTION NAME" records that action with perf into perf.data in the current folder.
# Where drawlet_ui_stalls was built beside the editor (cmake -DDRAWLET_BENCH=ON), each action
# also prints the user-interface thread's longest stretch of work without a pause, in which the
# window could not repaint or take a key.
set -euo pipefail
here=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
drawing=$(realpath "$1")
drawlet=$(realpath "${2:-$root/build/src/drawlet}")
stalls=$(dirname "$drawlet")/../bench/drawlet_ui_stalls
[ -x "$stalls" ] || stalls=

work=$(mktemp -d)
display=${BENCH_DISPLAY:-:$((90 + RANDOM % 100))}
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
editor=
trap 'kill $editor $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
sleep 0.5

cp -r "$root/data" "$work/"
sed -E 's/("ShowTip" *: *)[0-9]+/\10/' "$root/tests/data/options/defaults.ini" >"$work/Preferences.ini"
(cd "$work" && exec "$drawlet") >/dev/null 2>"${EDITOR_LOG:-/dev/null}" &
editor=$!
until main=$(xdotool search --onlyvisible --name '^Drawlet 0\.10$' 2>/dev/null | head -n1) && [ -n "$main" ]; do
  sleep 0.05
done
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true

# Nanoseconds on the CPU: all threads, then the user-interface thread (the process's first).
# A thread may end between the listing and the reading: its file is then skipped.
cpu_all() { cat /proc/"$editor"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
cpu_ui() { awk '{printf "%.0f\n", $1}' /proc/"$editor"/task/"$editor"/schedstat; }

# Waits until the editor has used no CPU for a quarter of a second.
settle() {
  local before after
  before=$(cpu_all)
  while sleep 0.25; after=$(cpu_all); [ "$after" -gt $((before + 2000000)) ]; do before=$after; done
}

# Runs an action and prints its CPU cost; the settling's own quarter second is not counted
# beyond the little the idle editor uses.
measure() {
  local name=$1
  shift
  settle
  local all0 ui0 all1 ui1
  local recorder=
  if [ "${PROFILE:-}" = "$name" ]; then
    perf record -g -o "$here/perf.data" -p "$editor" >/dev/null 2>&1 &
    recorder=$!
    sleep 0.5
  fi
  local probe= longest=
  if [ -n "$stalls" ]; then
    "$stalls" "$editor" >"$work/stalls" &
    probe=$!
  fi
  all0=$(cpu_all)
  ui0=$(cpu_ui)
  "$@"
  settle
  if [ -n "$recorder" ]; then kill -INT "$recorder"; wait "$recorder" || true; fi
  all1=$(cpu_all)
  ui1=$(cpu_ui)
  if [ -n "$probe" ]; then
    kill -INT "$probe"
    wait "$probe" || true
    longest="   $(cat "$work/stalls")"
  fi
  printf '%-44s all threads %8.1f ms   interface thread %8.1f ms%s\n' "$name" \
    "$(echo "($all1 - $all0) / 1000000" | bc -l)" "$(echo "($ui1 - $ui0) / 1000000" | bc -l)" "$longest"
}

# The editor's resident size now and at its highest, from /proc.
resident() {
  awk -v what="$1" '/^VmRSS/ {now = $2} /^VmHWM/ {peak = $2}
    END {printf "%-44s resident %8.1f MB   peak %8.1f MB\n", what, now / 1024, peak / 1024}' /proc/"$editor"/status
}

at() { xdotool mousemove --window "$main" "$1" "$2"; }
open_drawing() {
  xdotool key ctrl+o
  until dialog=$(xdotool search --onlyvisible --name '^Save$' 2>/dev/null | head -n1) && [ -n "$dialog" ]; do
    sleep 0.05
  done
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool type --delay 5 "$drawing"
  xdotool key Return
}
click() { at "$1" "$2"; xdotool click 1; }
press() { at "$1" "$2"; xdotool mousedown 1; }
# Moves first to last of a drag from (x, y), six and three pixels a move.
moves() {
  local x=$1 y=$2
  for k in $(seq "$3" "$4"); do at $((x + 6 * k)) $((y + 3 * k)); sleep 0.03; done
}
release() { xdotool mouseup 1; }
# A whole Move drag from (x, y), ten moves and the release.
drag() { press "$1" "$2"; moves "$1" "$2" 1 10; release; }
key() { xdotool key "$@"; }
box_tool() { click 43 36; }
# A drag with Space held pans the view, ten moves of six and three pixels.
pan_drag() {
  at "$1" "$2"
  xdotool keydown space mousedown 1
  moves "$1" "$2" 1 10
  xdotool mouseup 1 keyup space
}

resident "memory of the empty editor"
measure "open the drawing (Ctrl+O)" open_drawing
resident "memory with the drawing open"
measure "click a shape (Move tool)" click 600 450
measure "click another shape" click 420 300
measure "press that starts a Move drag" press 600 450
measure "first move of the Move drag" moves 600 450 1 1
measure "nine more moves of the Move drag" moves 600 450 2 10
measure "release" release
# A drag from where the first ended, which takes the shape on top there, then a second drag of
# that shape from where it was left (a shape near the top of the drawing is still on top there).
measure "drag of the shape on top where the first ended" drag 660 480
measure "press of a second drag of that shape" press 720 510
measure "first move of the second drag" moves 720 510 1 1
measure "nine more moves of the second drag" moves 720 510 2 10
measure "release of the second drag" release
measure "undo both drags (Ctrl+Z twice)" key ctrl+z ctrl+z
measure "undo the move (Ctrl+Z)" key ctrl+z
measure "redo the move (Ctrl+Y)" key ctrl+y
# Trying a drag again after taking it back: the drag after an undo takes the layers of the one undone.
measure "undo the move again (Ctrl+Z)" key ctrl+z
measure "the same drag again" drag 600 450
measure "its undo (Ctrl+Z)" key ctrl+z
measure "press of a drag after that undo" press 600 450
measure "first move of the drag after the undo" moves 600 450 1 1
measure "nine more moves of the drag after the undo" moves 600 450 2 10
measure "release of the drag after the undo" release
measure "undo it and redo it (Ctrl+Z, Ctrl+Y)" key ctrl+z ctrl+y
# An undo that comes before the drag's tiles have: it must not wait for them.
quick_drag_and_undo() { press 600 450; moves 600 450 1 3; release; xdotool key ctrl+z; }
measure "a quick drag and its undo at once" quick_drag_and_undo
measure "redo of that drag" key ctrl+y
box_tool
measure "box-tool press" press 500 400
measure "first move of the creation drag" moves 500 400 1 1
measure "nine more moves of the creation drag" moves 500 400 2 10
measure "release of the creation drag" release
measure "undo the new box (Ctrl+Z)" key ctrl+z
# Edits that take a shape out or move it along repaint only its boxes, and one made before a
# drag's tiles have come leaves them to the painters.
move_tool() { click 255 36; }
move_tool
drag_then_delete() { press 420 300; moves 420 300 1 3; release; sleep 0.05; key Delete; }
measure "a quick drag, then Delete 50 ms later" drag_then_delete
measure "undo of that delete" key ctrl+z
# The second name of the shape list, on the maximized window: a shape near the bottom of the drawing.
list_pick() { xdotool mousemove 34 167 click 1; }
measure "pick the second shape in the shape list" list_pick
measure "delete it (Delete)" key Delete
measure "undo of the delete" key ctrl+z
measure "redo of the delete" key ctrl+y
# Back to the whole drawing: the later actions are timed on as many shapes as the earlier ones.
measure "undo of the delete again" key ctrl+z
down_button() { xdotool mousemove 91 260 click 1; }
measure "move the current shape down (Down)" down_button
measure "undo of the move down" key ctrl+z
# Back to the canvas, so the keys that follow go to the editor, not to the list.
measure "click a shape again" click 600 450
# With every shape selected the frames lay the kept outline over; it is painted on the painters.
measure "select all (Ctrl+A)" key ctrl+a
measure "deselect all (Ctrl+D)" key ctrl+d
measure "pan drag (Space held), ten moves" pan_drag 500 400
measure "zoom in (Ctrl+Pad+)" key ctrl+KP_Add
five_zooms() { for _ in 1 2 3 4 5; do xdotool key ctrl+KP_Add; sleep 0.05; done; }
measure "five quick zoom steps" five_zooms
# The window starts maximized: a double click on its title bar gives it back its own size.
unmaximize() { xdotool mousemove 640 8 click --repeat 2 --delay 80 1; }
measure "unmaximize the window (a smaller canvas)" unmaximize
measure "resize the window to 1100 x 850" xdotool windowsize "$main" 1100 850
five_sizes() { for k in 1 2 3 4 5; do xdotool windowsize "$main" $((900 + 40 * k)) $((700 + 30 * k)); sleep 0.05; done; }
measure "five quick resizes" five_sizes
resident "memory after all of the above"
