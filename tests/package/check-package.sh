#!/usr/bin/env bash
# Builds the Debian package, checks its control data, that apt can install it on
# this release, and its file list, validates the launcher and the AppStream data,
# unpacks it into a throw-away root and starts the installed program offscreen
# with a fresh home; then checks the manual page, the bash completion, the KDE
# service menu and the example systemd units, and tidies and restores a folder
# with the installed command line.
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
recommends=$(dpkg-deb -f "$deb" Recommends)
for needed in xdg-desktop-portal xdg-desktop-portal-gtk xdg-desktop-portal-kde; do
    grep -q "$needed" <<<"$recommends" || fail "Recommends lacks $needed: $recommends"
done
# Each recommended name is a package of this release, or one its packages provide.
known() {
    apt-cache showpkg "$1" 2>/dev/null | awk '
        /^Versions:/ { section = 1; next }
        /^Reverse Provides:/ { section = 1; next }
        /^[A-Z][A-Za-z ]*:/ { section = 0; next }
        section && NF > 0 { found = 1 }
        END { exit !found }'
}
for name in $(tr ',|' '  ' <<<"$recommends"); do
    known "$name" || fail "Recommends names $name, which this release does not know"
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
            ./usr/share/icons/hicolor/symbolic/apps/io.github.verandel.Verandel-symbolic.svg \
            ./usr/share/man/man1/verandel.1.gz \
            ./usr/share/bash-completion/completions/verandel \
            ./usr/share/kio/servicemenus/io.github.verandel.Verandel.desktop \
            ./usr/lib/systemd/user/verandel-tidy.service \
            ./usr/lib/systemd/user/verandel-tidy.timer; do
    grep -qx "$path" <<<"$files" || fail "package lacks $path"
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/io.github.verandel.Verandel.desktop" || fail "launcher does not validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.verandel.Verandel.metainfo.xml" >/dev/null \
    || fail "metainfo does not validate"
# English where no translation of their own exists, Chinese as written.
launcher="$work/root/usr/share/applications/io.github.verandel.Verandel.desktop"
grep -qx 'Name=Folder Tidier' "$launcher" || fail "the launcher's name is not English by default"
grep -qx 'Name\[zh_CN\]=桌面整理器' "$launcher" || fail "the launcher lacks its Chinese name"
grep -q '<summary xml:lang="zh-CN">' "$work/root/usr/share/metainfo/io.github.verandel.Verandel.metainfo.xml" \
    || fail "the AppStream data lacks its Chinese summary"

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

# The desktop starts the installed program by its application id.
grep -qx 'DBusActivatable=true' "$launcher" || fail "the launcher is not D-Bus activatable"
service="$work/root/usr/share/dbus-1/services/io.github.verandel.Verandel.service"
[[ -f "$service" ]] || fail "package lacks the D-Bus service file"
grep -qx 'Name=io.github.verandel.Verandel' "$service" || fail "the D-Bus service file names another service"
grep -qx 'Exec=/usr/bin/verandel --gapplication-service' "$service" || fail "the D-Bus service file does not start /usr/bin/verandel: $(cat "$service")"

# The launcher never claims folders; the file manager's "tidy this folder" entry does the offering.
! grep -q '^MimeType=.*inode/directory' "$work/root/usr/share/applications/io.github.verandel.Verandel.desktop" \
    || fail "the launcher registers the program as a handler of folders"
menu="$work/root/usr/share/kio/servicemenus/io.github.verandel.Verandel.desktop"
grep -qx 'MimeType=inode/directory;' "$menu" || fail "the service menu is not offered on folders"
grep -qx 'Name\[zh_CN\]=用桌面整理器整理' "$menu" || fail "the service menu lacks its Chinese name"
grep -qx 'Exec=verandel %f' "$menu" || fail "the service menu does not run verandel FOLDER"

# The manual page formats without a warning and documents every command and the JSON fields.
zcat "$work/root/usr/share/man/man1/verandel.1.gz" | LANG=C.UTF-8 groff -k -man -Tutf8 -ww >/dev/null 2>"$work/groff.log"
[[ ! -s "$work/groff.log" ]] || { cat "$work/groff.log" >&2; fail "the manual page has formatting warnings"; }
# Words are looked for in the source: the formatted page writes options with a minus sign.
manual=$(zcat "$work/root/usr/share/man/man1/verandel.1.gz" | sed 's/\\-/-/g')
for word in preview apply history undo find keep --only --except --last --json version isRestored NO_COLOR; do
    grep -q -- "$word" <<<"$manual" || fail "the manual page does not mention $word"
done

# The completion offers the commands and the options of each.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _verandel; printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$work/root/usr/share/bash-completion/completions/verandel" "$@" | sort | tr '\n' ' '
}
[[ $(complete_words verandel '') == *"apply categories find help history keep preview schedule undo"* ]] || fail "completion of the commands: $(complete_words verandel '')"
[[ $(complete_words verandel apply --o) == "--older-than --only " ]] || fail "completion of apply's options"
[[ $(complete_words verandel preview --by '') == "kind month " ]] || fail "completion of --by"

# The example units: a oneshot service the timer starts, neither enabled by the
# package, that runs the program where the package puts it; systemd reads both
# without a complaint (checked with the unpacked program in its place).
units="$work/root/usr/lib/systemd/user"
grep -qx 'ExecStart=/usr/bin/verandel apply --yes --notify --wait-for-lock' "$units/verandel-tidy.service" \
    || fail "the example service does not run the installed program on the Desktop"
grep -q '^OnCalendar=' "$units/verandel-tidy.timer" || fail "the example timer has no schedule"
mkdir -p "$work/verify"
sed "s|^ExecStart=/usr/bin/verandel |ExecStart=$work/root/usr/bin/verandel |" "$units/verandel-tidy.service" >"$work/verify/verandel-tidy.service"
cp "$units/verandel-tidy.timer" "$work/verify/"
HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" systemd-analyze verify --user \
    "$work/verify/verandel-tidy.service" "$work/verify/verandel-tidy.timer" 2>"$work/verify.log" \
    && [[ ! -s "$work/verify.log" ]] || { cat "$work/verify.log" >&2; fail "systemd-analyze does not accept the example units"; }

# The installed command line, without a display: preview, apply, history, undo.
cli() {
    env -i PATH="$work/root/usr/bin:/usr/bin:/bin" HOME="$home" LANG=C.UTF-8 "$work/root/usr/bin/verandel" "$@"
}
folder="$home/Tidy"
mkdir -p "$folder"
echo text >"$folder/notes.txt"
echo pdf >"$folder/report.pdf"
cli --version | grep -q '^verandel ' || fail "verandel --version"
cli preview "$folder" | grep -q '待整理 2' || fail "verandel preview"
status=0; cli apply "$folder" </dev/null >/dev/null 2>&1 || status=$?
[[ $status -eq 2 && -f "$folder/notes.txt" ]] || fail "apply without a terminal and without --yes acted (exit $status)"
cli apply "$folder" --yes | grep -q '已移动 2 项。' || fail "verandel apply --yes"
[[ -f "$folder/桌面分类/文档/notes.txt" ]] || fail "apply did not move notes.txt"
cli history | grep -q '已移动 2 项' || fail "verandel history"
cli undo --last --yes | grep -q '已恢复 2 项。' || fail "verandel undo --last"
[[ -f "$folder/notes.txt" && -f "$folder/report.pdf" ]] || fail "undo did not put the files back"
echo "installed command line: preview, apply, history and undo on a real folder"
