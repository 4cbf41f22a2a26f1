#!/usr/bin/env bash
# Installs the Debian package on a fresh, minimal Debian 12 with apt, as a player would, and
# starts it there through its desktop entry in a real window (the real-window test).
#
#   scripts/fresh-install-test.sh <kravix-dice_*.deb>
#
# The fresh system is a debootstrap chroot (variant minbase: nothing but essential packages
# and apt). It is made once in $KRAVIX_FRESH_BASE (default /var/tmp/kravix-debian12-base) and
# copied anew for every run, so each run starts from the same untouched system. Needs root,
# debootstrap (installed if missing) and a Debian mirror ($KRAVIX_DEBIAN_MIRROR, default
# http://deb.debian.org/debian). Prints PASS or FAIL for each check; exits non-zero on a failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="$(realpath "${1:?usage: fresh-install-test.sh <kravix-dice_*.deb>}")"
base="${KRAVIX_FRESH_BASE:-/var/tmp/kravix-debian12-base}"
mirror="${KRAVIX_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

. "$root/scripts/lib/checks.sh"

if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
fi
if [ ! -x "$base/usr/bin/apt-get" ]; then
    echo "=== making a minimal Debian 12 in $base"
    rm -rf "$base"
    debootstrap --variant=minbase bookworm "$base" "$mirror"
fi

system="$(mktemp -d /var/tmp/kravix-fresh.XXXXXX)"
mounts=()
cleanup() {
    local m
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        m="${mounts[i]}"
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    done
    rm -rf --one-file-system "$system"
}
trap cleanup EXIT
cp -a "$base/." "$system/"
mount -t proc proc "$system/proc"
mounts+=("$system/proc")
mkdir -p "$system/dev/pts"
mount -t devpts devpts "$system/dev/pts" # dpkg logs through a terminal
mounts+=("$system/dev/pts")
# debootstrap made the basic device nodes; the program reaches the X server through its
# abstract socket, which a chroot shares with the host.
cp /etc/resolv.conf "$system/etc/resolv.conf"
cp "$deb" "$system/tmp/"
in_system() { chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"; }

echo "=== apt install ./$(basename "$deb") on a fresh Debian 12"
in_system apt-get update -qq
if in_system apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")"; then
    pass "apt installs the package on a fresh Debian 12 (without recommended packages)"
else
    fail "apt installs the package on a fresh Debian 12 (without recommended packages)"
    echo "fresh-install: $passed passed, $failed failed"
    exit 1
fi

desktop="$system/usr/share/applications/org.kravix.dice.desktop"
check "the desktop entry is installed" test -f "$desktop"
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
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
