#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what it installs:
# the program, a valid desktop entry with the record MIME type, the icon, the
# MIME type for *.pch files and the user guide.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb="$work/out/brenvik_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no package $deb"; ls "$work/out"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$work/root/usr/bin/brenvik" ] || fail "program missing"
desktop="$work/root/usr/share/applications/brenvik.desktop"
[ -f "$desktop" ] || fail "desktop entry missing"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'MimeType=application/x-brenvik-pay-year;' "$desktop" || fail "desktop entry lacks the MIME type"
grep -qx 'Exec=brenvik %f' "$desktop" || fail "desktop entry does not pass the file"
icon="$work/root/usr/share/icons/hicolor/scalable/apps/brenvik.svg"
[ -f "$icon" ] || fail "icon missing"
grep -q '<svg' "$icon" || fail "icon is not SVG"
ls "$work"/root/usr/lib*/brenvik/libbrenvik-printer.so >/dev/null 2>&1 || \
  ls "$work"/root/usr/lib/*/brenvik/libbrenvik-printer.so >/dev/null 2>&1 || fail "printer module missing"
mime="$work/root/usr/share/mime/packages/brenvik.xml"
[ -f "$mime" ] || fail "MIME type missing"
grep -q 'type="application/x-brenvik-pay-year"' "$mime" || fail "MIME type name"
grep -q '<glob pattern="\*.pch"/>' "$mime" || fail "MIME glob"
# The user guide that F1 opens: every page of docs/guide, at the place the
# program looks (share/brenvik/guide beside bin), and every picture a page
# shows. Debian may leave /usr/share/doc out of an installation, so the guide
# is not there.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
guide="$work/root/usr/share/brenvik/guide"
diff -r "$source/docs/guide" "$guide" || fail "the installed guide differs from docs/guide"
for picture in $(grep -oh 'src="\.\./screens/[^"]*"' "$guide"/*.html | sed 's/^src="\.\.\///; s/"$//' | sort -u); do
  [ -f "$work/root/usr/share/brenvik/$picture" ] || fail "the guide's picture $picture is missing"
done
tables="$work/root/usr/share/brenvik/withholding/federal-withholding-2026.txt"
[ -f "$tables" ] || fail "the 2026 withholding tables missing"
grep -qx 'year 2026' "$tables" || fail "the 2026 withholding tables do not say their year"
# The program finds the installed tables: a what-if check from the unpacked
# package, with a configuration folder of its own (no user's tables).
out=$(XDG_CONFIG_HOME="$work/config" "$work/root/usr/bin/brenvik" --federal-withholding 1000 \
      --year 2026 --periods biweekly --w4 2020 --status single | tail -n 1)
[ "$out" = "4b  Amount to withhold this pay period  38.08" ] || fail "installed tables not used: $out"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libgmp10 fonts-liberation2; do
  [[ $depends == *"$lib"* ]] || fail "package does not depend on $lib"
done
echo "package $deb: contents check passed"
