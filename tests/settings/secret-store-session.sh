#!/bin/sh
# secret-store-session.sh keyring|none COMMAND...
# Runs COMMAND in a throwaway home, either inside a D-Bus session of its own with a freshly
# unlocked gnome-keyring ("keyring"), or with no D-Bus session at all ("none"). Everything it
# started and wrote is gone when it returns.
set -eu
mode=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/cache"
mkdir -m 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" QUELMARK_TEST_SECRET_STORE="$mode"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
case $mode in
keyring)
  # The daemon leaves with the session's bus when the command ends.
  dbus-run-session -- sh -c 'printf %s quelmark-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' sh "$@"
  ;;
none)
  "$@"
  ;;
*)
  echo "secret-store-session.sh: unknown mode $mode" >&2
  exit 2
  ;;
esac
