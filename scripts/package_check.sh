#!/usr/bin/env bash
# The .deb as a player gets it: built by CPack, checked by lintian (no error, no warning), unpacked
# into a temporary root, its desktop entry and AppStream file validated, and its binary run
# headless for 600 frames from a folder outside the source tree, so a file the install rules
# forgot fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/ci}"

cmake --build "$BUILD" --target package
deb=$(ls -t "$BUILD"/rollchain_*.deb | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Errors and warnings fail; lintian's informational notes do not. CI runs as root.
if ! lintian --allow-root --fail-on error,warning "$deb"; then
  echo "package check: lintian found faults in $deb"; exit 1
fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/"*.desktop
appstreamcli validate --no-net "$work/root/usr/share/metainfo/"*.metainfo.xml
for f in usr/games/rollchain usr/share/man/man6/rollchain.6.gz \
         usr/share/doc/rollchain/copyright usr/share/doc/rollchain/changelog.gz \
         usr/share/icons/hicolor/256x256/apps/org.rollchain.Rollchain.png \
         usr/share/icons/hicolor/scalable/apps/org.rollchain.Rollchain.svg; do
  test -s "$work/root/$f" || { echo "package check: $f missing from $deb"; exit 1; }
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
log="$work/run.log"
if ! "$work/root/usr/games/rollchain" --headless --frames 600 --data-dir "$work/data" --log "$log" > /dev/null; then
  echo "package check: the unpacked game failed"; tail -n 20 "$log"; exit 1
fi
if grep -E "^(fatal|boot stopped)" "$log"; then
  echo "package check: the unpacked game did not boot"; exit 1
fi
grep -q "^Open Page: MainPanel$" "$log" || { echo "package check: no main menu"; exit 1; }
echo "package check: $(basename "$deb") installs, validates and runs"
