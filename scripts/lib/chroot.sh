# shellcheck shell=bash
# Sourced by the scripts that work in a fresh, minimal Debian: a debootstrap chroot (variant
# minbase: nothing but the essential packages and apt). Needs root.
#
# make_base <release> <folder> [mirror]
#   makes the minimal system of the release (bookworm, trixie) in the folder, once: a folder
#   that already holds one is kept. debootstrap is installed if missing.
# open_system <base folder>
#   copies the base to a new folder, $system, and mounts there what programs expect: /proc,
#   /dev, /dev/pts, /dev/shm and /sys. On exit everything is unmounted and $system removed.
# in_system <command...>
#   runs the command in $system as root, with a clean environment.
# keep_downloads <folder>
#   keeps apt's downloaded packages in the folder, between runs.

make_base() {
    local release="$1" base="$2" mirror="${3:-${KRAVIX_DEBIAN_MIRROR:-http://deb.debian.org/debian}}"
    [ -x "$base/usr/bin/apt-get" ] && return 0
    if ! command -v debootstrap >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
    fi
    echo "=== making a minimal Debian ($release) in $base"
    rm -rf "$base.partial"
    mkdir -p "$(dirname "$base")"
    # Made aside and moved in place at the end, so that an interrupted run leaves no half system.
    debootstrap --variant=minbase "$release" "$base.partial" "$mirror"
    rm -rf "$base"
    mv "$base.partial" "$base"
}

system=""
system_mounts=()
close_system() {
    local i
    for ((i = ${#system_mounts[@]} - 1; i >= 0; i--)); do
        umount "${system_mounts[i]}" 2>/dev/null || umount -l "${system_mounts[i]}" 2>/dev/null || true
    done
    system_mounts=()
    # Never into a folder that is still mounted: what is left of the host stays untouched.
    [ -n "$system" ] && rm -rf --one-file-system "$system"
    system=""
}
system_mount() { # system_mount <folder in the system> <mount arguments...>
    local where="$system$1"
    shift
    mkdir -p "$where"
    mount "$@" "$where"
    system_mounts+=("$where")
}
open_system() {
    local base="$1"
    system="$(mktemp -d /var/tmp/kravix-system.XXXXXX)"
    trap close_system EXIT
    cp -a "$base/." "$system/"
    system_mount /proc -t proc proc
    system_mount /sys --bind /sys
    system_mount /dev --bind /dev
    system_mount /dev/pts --bind /dev/pts # dpkg and apt log through a terminal
    system_mount /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
    cp /etc/resolv.conf "$system/etc/resolv.conf"
}
keep_downloads() {
    mkdir -p "$1/partial"
    system_mount /var/cache/apt/archives --bind "$1"
}
in_system() {
    chroot "$system" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
