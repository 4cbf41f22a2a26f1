# Counted PASS/FAIL lines for the scripts that check the program from outside.
# Source it; `passed` and `failed` hold the counts.
passed=0
failed=0
pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
check() { # check <description> <command...>
    local what="$1"
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
