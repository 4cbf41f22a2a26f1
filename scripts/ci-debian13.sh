#!/usr/bin/env bash
# Debian 13 as a newcomer meets it: a fresh, minimal Debian 13 (trixie) gets a fresh clone of
# this checkout's commit, and the README's test command runs there (it installs what is missing,
# builds everything and runs every suite). Then the Debian package is made there, for Debian
# 13, and ci-package.sh installs it with apt, runs lintian on it and the real-window test; last,
# fresh-install-test.sh installs it on an untouched minimal Debian 13 and starts it from its
# menu entry. The package is left in build/debian13/.
#
#   scripts/ci-debian13.sh
#
# The minimal system (debootstrap, variant minbase) is made once in $KRAVIX_DEBIAN13_CACHE
# (default /var/cache/kravix-debian13), with the packages apt downloads into it, and copied
# anew for every run, so each run starts from the same untouched system. Needs root and a
# Debian mirror ($KRAVIX_DEBIAN_MIRROR, default http://deb.debian.org/debian). The build's
# output is also kept in build/debian13/test.log. Exits non-zero when a step fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${KRAVIX_DEBIAN13_CACHE:-/var/cache/kravix-debian13}"
log="$root/build/debian13/test.log"
commit="$(git -C "$root" rev-parse HEAD)"

. "$root/scripts/lib/chroot.sh"

start=$SECONDS
make_base trixie "$cache/base"
open_system "$cache/base"
keep_downloads "$cache/apt-archives"
echo "=== Debian $(cat "$system/etc/debian_version") in $system ($((SECONDS - start)) s)"

# A clone of the repository this script runs from, at its commit: what was submitted, without
# the build folders or uncommitted changes of this checkout.
git clone -q --no-hardlinks "$root" "$system/root/kravix"
git -C "$system/root/kravix" checkout -q --detach "$commit"
# The suites run some cases as the user nobody (tests/unprivileged.sh), who must reach the
# clone and its build: /root is closed to others on Debian 13, so it is opened to pass through.
chmod 711 "$system/root"
echo "=== fresh clone of $(git -C "$system/root/kravix" log --oneline -1)"

mkdir -p "$(dirname "$log")"
echo "=== bash scripts/test.sh (the README's test command) on Debian 13"
in_system bash -c 'cd /root/kravix && bash scripts/test.sh' 2>&1 | tee "$log"
echo "=== test.sh on Debian 13 took $((SECONDS - start)) s since the start of this step"

warnings="$(grep -E '\.(cpp|h|c)(:[0-9]+)+: warning: |ld: warning: ' "$log" | sort -u || true)"
if [ -n "$warnings" ]; then
    echo "=== the compilers' warnings on Debian 13:"
    echo "$warnings"
fi

echo "=== the Debian package, made, installed and run on Debian 13"
in_system bash -c 'cd /root/kravix && KRAVIX_PACKAGE_PRESET=default bash scripts/ci-package.sh'

# The package as a player gets it: apt on an untouched minimal Debian 13, started through its
# menu entry.
mkdir -p "$root/build/debian13"
rm -f "$root/build/debian13"/kravix-dice_*.deb
cp "$system"/root/kravix/build/default/package/kravix-dice_*.deb "$root/build/debian13/"
KRAVIX_FRESH_RELEASE=trixie KRAVIX_FRESH_BASE="$cache/base" KRAVIX_TEST_OUT="$root/build/debian13/fresh-install" \
    bash "$root/scripts/fresh-install-test.sh" "$root/build/debian13"/kravix-dice_*.deb
echo "=== Debian 13 took $((SECONDS - start)) s"
