#!/bin/sh
# Runs a command as the unprivileged user nobody when started as root, for the tests of what
# the permission bits forbid (root writes past them); anyone else runs it as it is.
if [ "$(id -u)" = 0 ]; then
    if ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$1"; then
        echo "unprivileged.sh: the user nobody cannot run $1: build in a folder every user can reach" >&2
        exit 1
    fi
    exec setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_RUNTIME_DIR "$@"
fi
exec "$@"
