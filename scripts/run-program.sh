#!/usr/bin/env bash
# Installs what is missing, builds, and solves the example problem.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh --target transport-solve
"${BUILD_DIR:-build}/cli/transport-solve" examples/example.txt
