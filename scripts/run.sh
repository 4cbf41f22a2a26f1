#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample faces and sounds, and
# starts the program in the folder that holds them (build/default/run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel
cd build/default/run
exec ../app/kravix-dice
