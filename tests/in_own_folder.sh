#!/bin/sh
# Runs one test program in a folder of its own, made fresh under the
# temporary folder and removed when the program ends, however it ends:
# its temporary files, its settings and whatever else a library writes
# for the user (Qt, fontconfig) stay inside, and two runs on one machine
# never share a file.
set -u
base=${TMPDIR:-/tmp}
folder=$(mktemp -d "$base/transport-test.XXXXXX") || exit 125
# Other users (the save tests' child as nobody) pass through to folders of
# the test's own inside; nothing here is theirs to list or change.
chmod 0711 "$folder"
cleanup() {
    chmod -R u+rwX "$folder" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -m 0700 "$folder/home" "$folder/runtime" "$folder/tmp"
chmod 0711 "$folder/tmp"
export HOME="$folder/home" XDG_RUNTIME_DIR="$folder/runtime"
export XDG_CONFIG_HOME="$folder/home/.config" XDG_CACHE_HOME="$folder/home/.cache" XDG_DATA_HOME="$folder/home/.local/share"
export TMPDIR="$folder/tmp" TEST_TMPDIR="$folder/tmp"
cd "$folder" || exit 125
"$@"
