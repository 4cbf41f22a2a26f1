#!/usr/bin/env bash
# Installs the Debian package on a fresh, minimal Debian with apt, as a player would, and
# starts it there through its desktop entry in a real window (the real-window test).
#
#   scripts/fresh-install-test.sh <kravix-dice_*.deb>
#
# The fresh system is a debootstrap chroot (variant minbase: nothing but essential packages
# and apt) of the release $KRAVIX_FRESH_RELEASE: bookworm (Debian 12) or trixie (Debian 13), by
# default the release this machine runs, for which the package was built. It is made once in $KRAVIX_FRESH_BASE (default /var/tmp/kravix-debian12-base,
# or the base CI keeps for Debian 13, /var/cache/kravix-debian13/base) and copied anew for
# every run, so each run starts from the same untouched system. Needs root, debootstrap
# (installed if missing) and a Debian mirror ($KRAVIX_DEBIAN_MIRROR, default
# http://deb.debian.org/debian). Prints PASS or FAIL for each check; exits non-zero on a failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="$(realpath "${1:?usage: fresh-install-test.sh <kravix-dice_*.deb>}")"
release="${KRAVIX_FRESH_RELEASE:-$(. /etc/os-release && echo "$VERSION_CODENAME")}"
case "$release" in
bookworm) debian="Debian 12" default_base=/var/tmp/kravix-debian12-base ;;
trixie) debian="Debian 13" default_base="${KRAVIX_DEBIAN13_CACHE:-/var/cache/kravix-debian13}/base" ;;
*) echo "fresh-install-test: unknown release \"$release\" (bookworm or trixie)" >&2; exit 2 ;;
esac
base="${KRAVIX_FRESH_BASE:-$default_base}"

. "$root/scripts/lib/checks.sh"
. "$root/scripts/lib/chroot.sh"

make_base "$release" "$base"
open_system "$base"
# The program reaches the X server through its abstract socket, which a chroot shares with
# the host.
cp "$deb" "$system/tmp/"

echo "=== apt install ./$(basename "$deb") on a fresh $debian"
in_system apt-get update -qq
if in_system apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")"; then
    pass "apt installs the package on a fresh $debian (without recommended packages)"
else
    fail "apt installs the package on a fresh $debian (without recommended packages)"
    echo "fresh-install: $passed passed, $failed failed"
    exit 1
fi

desktop="$system/usr/share/applications/org.kravix.dice.desktop"
check "the desktop entry is installed" test -f "$desktop"
# The command without its field code (%f: the pack file a desktop hands it, none here).
exec_line="$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %[fFuU]$//')"
# A user's PATH on Debian, which holds /usr/games.
check "the desktop entry's command is installed (Exec=$exec_line)" \
    in_system sh -c "PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games; command -v '$exec_line' >/dev/null"

# The desktop entry's command inside the fresh system, with the environment a desktop gives
# it; the real-window test adds the display, SDL's silent driver and an empty home folder.
scratch="$(mktemp -d)"
cat >"$scratch/start-in-fresh-system" <<EOF
#!/bin/sh
exec chroot "$system" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME=/root \\
    DISPLAY="\$DISPLAY" SDL_AUDIODRIVER="\$SDL_AUDIODRIVER" $exec_line
EOF
chmod +x "$scratch/start-in-fresh-system"
echo "=== real-window test: \"$exec_line\" in the fresh system"
if KRAVIX_TEST_OUT="${KRAVIX_TEST_OUT:-$root/build/fresh-install-test}" \
    bash "$root/scripts/real-window-test.sh" "$scratch/start-in-fresh-system" -; then
    pass "real-window test through the desktop entry in the fresh system"
else
    fail "real-window test through the desktop entry in the fresh system"
fi
rm -rf "$scratch"

echo "fresh-install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
