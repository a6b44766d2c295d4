#!/usr/bin/env bash
# The Debian package as a user gets it: built by cpack from this build, installed with apt-get, the
# installed programs started, and removed again. It changes this machine's packages, so it runs only
# as root and never over a quelmark package someone installed.
source "$(dirname "$0")/packaging_test_support.sh" "$@"

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root (CI runs as root)"
# One such test at a time on this machine, also across build folders.
exec 9>/var/lock/quelmark-debian-package-test
flock --wait 900 9 || fail "another package test holds /var/lock/quelmark-debian-package-test"
if dpkg-query -W -f='${Status}' quelmark 2>/dev/null | grep -q 'ok installed'; then
  skip "a quelmark package is already installed; this test would replace and then remove it"
fi

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/package/quelmark_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -s "${debs[0]}" ] || fail "cpack made no single quelmark .deb: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the package version is not $version"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
# The linked libraries (from dpkg-shlibdeps) and the run-time QML modules and icon font (derived).
for needed in libqt6quick6 libqt6texttospeech6 qml6-module-qtquick-controls qml6-module-qtquick-layouts \
              fonts-material-design-icons-iconfont; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed"
done

lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }

on_exit+=("DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 quelmark >/dev/null 2>&1")
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get install failed"; }
for file in /usr/bin/quelmark /usr/bin/quelmark-cli "/usr/share/applications/$app_id.desktop" \
            "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
  [ -e "$file" ] || fail "the installed package lacks $file"
done
check_installed_programs /usr/bin

# The desktop's way in: a launcher's call to the app's bus name starts the installed program through
# the package's D-Bus service file, hidden, and the call reaches it.
[ -s "/usr/share/dbus-1/services/$app_id.service" ] || fail "the package lacks the D-Bus service $app_id.service"
# The bus starts it with the bus's own environment, as a desktop session sets it (here: no display).
# Whatever the bus starts inherits its output, and a service it starts for the app (the secret store)
# may outlive the session: the output goes to a file, not to a pipe that would then never close, and
# every process left in the test's profile is ended.
status=0
run_installed env QT_QPA_PLATFORM=offscreen OPENAI_API_KEY=unused dbus-run-session -- sh -c '
  gdbus call --session --timeout 120 -d "$1" -o /app/quelmark/Quelmark \
    -m org.freedesktop.Application.ActivateAction check-clipboard "@av []" "@a{sv} {}" || exit 1
  pid=$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.GetConnectionUnixProcessID "$1" | grep -o "[0-9][0-9]*" | tail -n 1)
  tr "\0" " " </proc/"$pid"/cmdline
  kill "$pid"' sh "$app_id" >"$work/activation.log" 2>&1 || status=$?
for environ in /proc/[0-9]*/environ; do
  if grep -qzx "XDG_RUNTIME_DIR=$work/home/runtime" "$environ" 2>/dev/null; then
    pid=${environ#/proc/}
    kill "${pid%/environ}" 2>/dev/null || true
  fi
done
activation=$(cat "$work/activation.log")
[ "$status" -eq 0 ] || fail "D-Bus activation of $app_id failed: $activation"
grep -q "^()" <<<"$activation" || fail "the activated app did not take the action: $activation"
grep -q "/usr/bin/quelmark --background" <<<"$activation" || fail "the bus did not start quelmark hidden: $activation"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 quelmark >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get remove failed"; }
[ ! -e /usr/bin/quelmark ] || fail "/usr/bin/quelmark is still there after apt-get remove"
echo "PASS: $(basename "$deb") built, installed, started and removed"
