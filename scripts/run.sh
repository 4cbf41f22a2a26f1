#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample faces and sounds, and
# starts the program in the folder that holds them (build/default/run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
# Only what running needs: the program, its sound module and the sample pack.
cmake --build --preset default --parallel "$(nproc)" --target kravix-dice kravix-dice-sound kravix-dice-import kravix-dice-packfile sample-pack
cd build/default/run
exec ../app/kravix-dice
