#!/usr/bin/env bash
# CI: builds the program and every test with the asan preset (AddressSanitizer,
# UndefinedBehaviorSanitizer, and LeakSanitizer, which comes with
# AddressSanitizer on Linux) and runs the whole test suite under it. Any report
# fails the run: UndefinedBehaviorSanitizer stops at the first finding
# (-fno-sanitize-recover), a leak makes the process exit non-zero. The benchmarks
# are built too (not run), so that a change to the program cannot leave them behind.
set -euo pipefail
cd "$(dirname "$0")/.."
KRAVIX_WITH_EXTRAS=1 bash scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$(nproc)"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# The tests' own environment comes with each test (tests/CMakeLists.txt).
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks inside system libraries that we cannot fix go in scripts/lsan.supp,
# each with its reason; none of our code is ever suppressed.
if [ -s scripts/lsan.supp ]; then
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
fi
# One suite at a time: a few suites check that a sound returns at once, which a
# second sanitized suite on the other core can slow past their margin.
ctest --preset asan
