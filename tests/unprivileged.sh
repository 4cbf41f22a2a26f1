#!/bin/sh
# Runs a command as the unprivileged user nobody when started as root, for the tests of what
# the permission bits forbid (root writes past them); anyone else runs it as it is.
if [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_RUNTIME_DIR "$@"
fi
exec "$@"
