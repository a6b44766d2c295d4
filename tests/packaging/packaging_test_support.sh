# Shared by the packaging tests (sourced): arguments, a scratch folder that is removed on exit, and
# running an installed program where the build and source folders cannot be reached.
set -euo pipefail

while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(realpath "$2") ;;
    --source) source_dir=$(realpath "$2") ;;
    --version) version=$2 ;;
    --app-id) app_id=$2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quelmark-packaging.XXXXXX")
on_exit=()
cleanup() {
  local step
  for step in "${on_exit[@]}"; do eval "$step" || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }

# How the build and source folders are taken out of reach: a private mount namespace lays an empty
# folder over each (as root, or as a user where user namespaces are allowed). Without one, the
# programs still run in a clean environment from a moved prefix, and the test says so.
if unshare --mount --propagation private true 2>/dev/null; then
  hide=(unshare --mount --propagation private --)
elif unshare --user --map-root-user --mount --propagation private true 2>/dev/null; then
  hide=(unshare --user --map-root-user --mount --propagation private --)
else
  hide=()
  echo "NOTE: no mount namespace here; the build folder stays on disk while the installed programs run"
fi

# Runs an installed program with an empty home, no display and nothing of the caller's environment.
run_installed() {
  local home="$work/home"
  mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
  local clean_env=(env -i HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
                   XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" PATH=/usr/bin:/bin
                   LANG=C.UTF-8)
  # Started from the empty home: a working folder inside the build would keep it reachable.
  if [ ${#hide[@]} -eq 0 ]; then
    (cd "$home" && "${clean_env[@]}" "$@")
    return
  fi
  # The build folder first: it usually lies inside the source folder.
  "${hide[@]}" sh -c '
    if ! mount -t tmpfs -o size=64k quelmark-hidden "$1" || ! mount -t tmpfs -o size=64k quelmark-hidden "$2" \
       || [ -e "$1/CMakeCache.txt" ]; then
      echo "could not hide $1 and $2" >&2
      exit 90
    fi
    cd "$3" && shift 3 && exec "$@"' sh "$build" "$source_dir" "$home" "${clean_env[@]}" "$@"
}

# The checks every installed copy must pass: both programs start, report the project's version, and
# the window's self-test loads every screen from what is built in.
check_installed_programs() {
  local bin=$1 out
  out=$(run_installed "$bin/quelmark" --version) || fail "quelmark --version failed: $out"
  [ "$out" = "Quelmark $version" ] || fail "quelmark --version printed '$out', expected 'Quelmark $version'"
  out=$(run_installed "$bin/quelmark-cli" --version) || fail "quelmark-cli --version failed: $out"
  [ "$out" = "quelmark-cli $version" ] || fail "quelmark-cli --version printed '$out'"
  out=$(run_installed "$bin/quelmark-cli" --help) || fail "quelmark-cli --help failed: $out"
  grep -q '^Usage: quelmark-cli COMMAND' <<<"$out" || fail "quelmark-cli --help printed no usage: $out"
  run_installed "$bin/quelmark" --self-test || fail "the installed quelmark --self-test failed (status $?)"
}
