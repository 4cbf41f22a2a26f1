#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted with the root .clang-format; prints
# each place that is not and exits non-zero. To format a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "check-format: $(git ls-files '*.cpp' '*.h' | wc -l) C++ files formatted"
