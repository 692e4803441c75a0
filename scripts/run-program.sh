#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it: the problem-size
# window opens, and the program runs until its exit question is answered Yes.
#
# The windows need a display (X11, or Wayland through XWayland). Without one
# this script says so and solves the example with the command-line solver
# instead. To see the windows on a machine without a screen, run it on a
# virtual display:  apt-get install xvfb && xvfb-run -a bash scripts/run-program.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${BUILD_DIR:-build}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'EOT'
No display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the windows cannot open.
  To see them on a virtual display:  apt-get install xvfb && xvfb-run -a bash scripts/run-program.sh
  To solve without windows:          build/cli/transport-solve FILE  (solving the example now)
EOT
  bash scripts/build.sh --target transport-solve
  exec "$build_dir/cli/transport-solve" examples/example.txt
fi

bash scripts/build.sh --target Project1
exec "$build_dir/Project1/Project1"
