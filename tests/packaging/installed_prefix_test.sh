#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the layout a desktop looks for, the validators, and both
# programs started from the prefix with the build and source folders out of reach.
source "$(dirname "$0")/packaging_test_support.sh" "$@"

cmake --install "$build" --prefix "$work/staging" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed"; }
# The session bus's service file is named after the bus name (the app id) and starts the program
# installed there, hidden; it is the one file that names the prefix, which D-Bus wants absolute.
service=$work/staging/share/dbus-1/services/$app_id.service
[ -s "$service" ] || fail "the install lacks share/dbus-1/services/$app_id.service"
[ "$(sed -n 's/^Name=//p' "$service")" = "$app_id" ] || fail "the D-Bus service is not named $app_id: $(cat "$service")"
[ "$(sed -n 's/^Exec=//p' "$service")" = "$work/staging/bin/quelmark --background" ] \
  || fail "the D-Bus service does not start the installed quelmark hidden: $(cat "$service")"
# Moved after installing: nothing else may depend on the path it was installed to.
mv "$work/staging" "$work/prefix"
prefix=$work/prefix
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

for file in bin/quelmark bin/quelmark-cli share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$app_id.svg share/man/man1/quelmark.1.gz \
            share/man/man1/quelmark-cli.1.gz share/doc/quelmark/copyright share/doc/quelmark/changelog.gz; do
  [ -s "$prefix/$file" ] || fail "the install lacks $file"
done
# A library search path may only be relative to the program ($ORIGIN), never a folder of this machine.
for program in quelmark quelmark-cli; do
  search_path=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  for entry in ${search_path//:/ }; do
    case $entry in '$ORIGIN'*) ;; *) fail "$program searches libraries in $entry" ;; esac
  done
done

# Every bitmap icon is a PNG of the size its folder names, with an alpha channel.
icon_sizes=0
for png in "$prefix"/share/icons/hicolor/*x*/apps/"$app_id".png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "PNG image data, ${size%x*} x ${size#*x}, 8-bit/color RGBA" \
    || fail "$png is not an RGBA PNG of $size: $(file -b "$png")"
  icon_sizes=$((icon_sizes + 1))
done
[ "$icon_sizes" -ge 6 ] || fail "only $icon_sizes PNG icon sizes installed"

# The validators a distribution runs; any warning counts, hints do not.
desktop_report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $desktop_report"
if grep -Ev '^[^:]*: hint: ' <<<"$desktop_report" | grep -q .; then fail "desktop-file-validate: $desktop_report"; fi
appstreamcli validate --no-net --no-color "$metainfo" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "appstreamcli validate --no-net failed"; }

# The desktop entry, the metainfo and the icon name one another and what is installed.
entry_value() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[ -x "$prefix/bin/$(entry_value Exec | cut -d' ' -f1)" ] || fail "Exec=$(entry_value Exec) is not an installed program"
[ "$(entry_value Icon)" = "$app_id" ] || fail "Icon=$(entry_value Icon), expected $app_id"
# Launchers start it over the session bus, under the name the entry's file is named after, and list
# its actions, each with a command line for the launchers that do not use the bus.
[ "$(entry_value DBusActivatable)" = true ] || fail "the desktop entry is not DBusActivatable"
[ "$(entry_value Actions)" = "check-selection;check-clipboard;" ] || fail "Actions=$(entry_value Actions)"
for action in check-selection check-clipboard; do
  action_exec=$(sed -n "/^\[Desktop Action $action\]/,/^\[/s/^Exec=//p" "$desktop")
  [ "$action_exec" = "quelmark --$action" ] || fail "the action $action runs '$action_exec'"
done
[ "$(sed -n '/^\[Desktop Action check-selection\]/,/^\[/s/^Name=//p' "$desktop")" = "Check Selection" ] \
  || fail "the action check-selection is not named Check Selection"
[ "$(sed -n '/^\[Desktop Action check-clipboard\]/,/^\[/s/^Name=//p' "$desktop")" = "Check Clipboard" ] \
  || fail "the action check-clipboard is not named Check Clipboard"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q "<dbus type=\"user\">$app_id</dbus>" "$metainfo" || fail "the metainfo does not name the session bus name $app_id"
# Each screenshot the metainfo names is kept in the tree, to be published under the home page.
screenshots=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's#.*/\([^/<]*\)</image>#\1#')
[ -n "$screenshots" ] || fail "the metainfo shows no screenshot"
for shot in $screenshots; do
  [ -s "$source_dir/data/screenshots/$shot" ] || fail "data/screenshots/$shot is missing (scripts/update-screenshots)"
done

# The manual pages render without a groff warning and name every command and option the CLI offers.
for page in quelmark quelmark-cli; do
  MANWIDTH=100 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" >"$work/$page.txt" 2>"$work/$page.warnings" \
    || fail "man cannot render $page.1"
  [ ! -s "$work/$page.warnings" ] || fail "$page.1: $(cat "$work/$page.warnings")"
done
cli_help=$("$prefix/bin/quelmark-cli" --help)
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$cli_help" | awk 'NF && $1 != "Commands:" {print $1}')
[ -n "$commands" ] || fail "no commands found in quelmark-cli --help"
for command in $commands; do
  grep -Eq "^ +$command( |$)" "$work/quelmark-cli.txt" || fail "quelmark-cli.1 does not describe the command $command"
  for option in $("$prefix/bin/quelmark-cli" "$command" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" "$work/quelmark-cli.txt" || fail "quelmark-cli.1 does not mention $command $option"
  done
done
for option in $(run_installed "$prefix/bin/quelmark" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  [ "$option" = --help-all ] && continue
  grep -q -- "$option" "$work/quelmark.txt" || fail "quelmark.1 does not mention $option"
done

check_installed_programs "$prefix/bin"

# On a real X display the window carries the class the desktop entry's StartupWMClass names (so the
# launcher matches it to the entry) and, once it has drawn, the built-in icon.
window_report=$(run_installed xvfb-run -a sh -c '
  "$1" & app=$!
  for attempt in $(seq 40); do
    window=$(xwininfo -root -children | grep -F "(\"quelmark\" " | awk "{print \$1}" | head -n 1)
    # The icon follows the first frame.
    [ -n "$window" ] && xprop -id "$window" _NET_WM_ICON | grep -q Icon && break
    sleep 0.5
  done
  [ -n "$window" ] && xprop -id "$window" WM_CLASS _NET_WM_ICON | head -n 2
  kill $app' sh "$prefix/bin/quelmark" 2>/dev/null) || true
grep -q "^WM_CLASS(STRING) = \"quelmark\", \"$(entry_value StartupWMClass)\"$" <<<"$window_report" \
  || fail "the window's class does not match StartupWMClass=$(entry_value StartupWMClass): $window_report"
grep -q "_NET_WM_ICON(CARDINAL) = .*Icon" <<<"$window_report" || fail "the window shows no icon: $window_report"
echo "PASS: installed into a temporary prefix and ran from it (hidden build: ${hide[*]:-no})"
