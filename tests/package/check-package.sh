#!/usr/bin/env bash
# Builds the Debian package, checks its control data, that apt can install it on
# this release, and its file list, validates the launcher and the AppStream data,
# unpacks it into a throw-away root and starts the installed program offscreen
# with a fresh home.
set -euo pipefail

build="$1"
source_dir="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/verandel_*.deb)
echo "package: $(basename "$deb")"

control=$(dpkg-deb -f "$deb")
for field in Package Version Architecture Depends Description; do
    grep -q "^$field:" <<<"$control" || fail "control data lacks $field"
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6qml6 libqt6gui6 qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-dialogs \
              qml6-module-qtquick-layouts qt6-wayland shared-mime-info adwaita-icon-theme; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Every dependency, as named on the release that built it, is one this release
# can install: apt works out the installation without carrying it out.
if ! apt-get install --simulate --no-install-recommends "$deb" >"$work/apt" 2>&1; then
    cat "$work/apt" >&2
    fail "the package does not install on this system"
fi
grep -q '^Inst verandel ' "$work/apt" || { cat "$work/apt" >&2; fail "apt would not install the package"; }
echo "package installs on $(. /etc/os-release && echo "$PRETTY_NAME")"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/verandel \
            ./usr/share/applications/io.github.verandel.Verandel.desktop \
            ./usr/share/metainfo/io.github.verandel.Verandel.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/io.github.verandel.Verandel.svg \
            ./usr/share/icons/hicolor/symbolic/apps/io.github.verandel.Verandel-symbolic.svg; do
    grep -qx "$path" <<<"$files" || fail "package lacks $path"
done

desktop-file-validate "$source_dir/packaging/io.github.verandel.Verandel.desktop" || fail "launcher does not validate"
appstreamcli validate --no-net "$source_dir/packaging/io.github.verandel.Verandel.metainfo.xml" >/dev/null \
    || fail "metainfo does not validate"

dpkg-deb -x "$deb" "$work/root"
home="$work/home"
mkdir -p -m 0700 "$work/runtime"
mkdir -p "$home"
status=0
env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    timeout 5 "$work/root/usr/bin/verandel" >"$work/log" 2>&1 || status=$?
[[ $status -eq 124 ]] || { cat "$work/log" >&2; fail "the installed program did not keep running (exit $status)"; }

written=$(find "$home" -mindepth 1 | sed "s|^$home/||")
[[ -z "$written" ]] || fail "the program wrote into the home folder at start: $written"
echo "installed program started offscreen; nothing written to the home folder"
