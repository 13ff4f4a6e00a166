#!/usr/bin/env bash
# install_check.sh BUILD APP_ID: what a learner's machine gets. Builds the
# Debian package into a scratch folder and unpacks it, installs into a
# scratch root as the package does and into a prefix of a learner's choosing
# (spaces and a quote in its name), and checks that every file stays under
# its prefix, that the desktop files validate without a word, that the
# package names the engines the tutor opens by name, and that the installed
# bundle runs from where it lies: the scripted run from the package's root,
# and the desktop entry, started by a launcher, from the learner's prefix.
# The package holds the bundle and its desktop files and nothing else, and
# scripts/uninstall-user takes the learner's install away again, leaving
# the prefix's other files.
# Needs the sound server scripts/test starts and QT_QPA_PLATFORM=offscreen.
set -euo pipefail
build=$(cd "$1" && pwd)
id=$2
work=$(mktemp -d)
host_pid=
cleanup() {
  if [ -n "$host_pid" ]; then
    kill -TERM "$host_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
# A busy machine is slow: a wait gives up only after a minute.
wait_until() {
  local end=$((${EPOCHREALTIME/./} + 60 * 1000000))
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || return 1
    sleep 0.1
  done
}

bundle=lib/pellax/Pellax.app
host_in_bundle=$bundle/Contents/MacOS/pellax-quib-desktop
icon_sizes="16 22 24 32 48 64 128 256 512"

# Every path of a tree relative to its root, sorted.
listing() { (cd "$1" && find . -mindepth 1 | sort); }

# The value of KEY in a desktop entry's main group.
entry_value() { sed -n "s/^$2=//p" "$1" | head -n1; }

# The desktop files of an installed prefix say nothing to their validators,
# name the id, and carry every icon size as a PNG of that size.
check_desktop_files() {
  local prefix=$1 entry=$1/share/applications/$id.desktop metainfo=$1/share/metainfo/$id.metainfo.xml out
  [ -f "$entry" ] || fail "no desktop entry $entry"
  [ -f "$metainfo" ] || fail "no metainfo $metainfo"
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $out"
  [ -z "$out" ] || fail "desktop-file-validate on $entry: $out"
  out=$(appstreamcli validate --no-net --no-color --pedantic "$metainfo" 2>&1) || fail "appstreamcli failed: $out"
  [ "$out" = "✔ Validation was successful." ] || fail "appstreamcli on $metainfo: $out"
  [ "$(entry_value "$entry" Icon)" = "$id" ] || fail "the entry's icon is not $id"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $id.desktop"
  for size in $icon_sizes; do
    local icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$icon" | grep -qF "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
  done
}

# 1. The package, built into the scratch folder, one file.
(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/package/pellax-tutor_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "want one package, have: ${debs[*]}"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = pellax-tutor ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section"
mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
[ "$(listing "$work/deb" | grep -v '^\./usr$' | grep -vc '^\./usr/')" = 0 ] || fail "the package holds files outside /usr"
# Only the bundle, the desktop entry, the metadata and the icons, and the
# folders that hold them.
ours() {
  local path=${1#./usr/}
  case "$path" in
    ./usr | lib | lib/pellax | "$bundle" | "$bundle"/* | share | share/applications | share/metainfo | \
      share/icons | share/icons/hicolor | "share/applications/$id.desktop" | "share/metainfo/$id.metainfo.xml") return 0 ;;
  esac
  for size in $icon_sizes; do
    case "$path" in
      "share/icons/hicolor/${size}x${size}" | "share/icons/hicolor/${size}x${size}/apps" | \
        "share/icons/hicolor/${size}x${size}/apps/$id.png") return 0 ;;
    esac
  done
  return 1
}
while read -r path; do
  ours "$path" || fail "the package holds $path, which is not the bundle's nor its desktop files'"
done < <(listing "$work/deb")
[ -x "$work/deb/usr/$bundle/Contents/MacOS/pellax-tutor" ] || fail "the package holds no tutor"
[ ! -e "$work/deb/usr/$bundle/Contents/MacOS/pellax-ears-vi" ] || fail "the package holds the recognizer stand-in"
check_desktop_files "$work/deb/usr"
[ "$(entry_value "$work/deb/usr/share/applications/$id.desktop" Exec)" = "/usr/$host_in_bundle" ] ||
  fail "the package's entry does not start /usr/$host_in_bundle"

# The engines the tutor opens by name are not among its linked libraries, so
# the package must name each one's Debian package itself.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/([^)]*)//; s/^ *//; s/ *$//')
engines=$(grep -aoE 'lib[A-Za-z0-9_+-]+\.so\.[0-9]+' "$work/deb/usr/$bundle/Contents/MacOS/pellax-tutor" | sort -u)
[ -n "$engines" ] || fail "no library names in the tutor"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in $engines; do
  owner=
  for dir in /usr/lib /lib; do
    owner=$(dpkg -S "$dir/$multiarch/$soname" 2>/dev/null | head -n1 | cut -d: -f1) && break
  done
  [ -n "$owner" ] || fail "no Debian package holds $soname"
  grep -qxF "$owner" <<<"$depends" || fail "the package does not depend on $owner, which holds $soname"
done

# 2. The install the package is made of, into a scratch root: the same files.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install with DESTDIR"; }
[ "$(cd "$work/root" && ls -A)" = usr ] || fail "the install wrote outside its prefix: $(cd "$work/root" && ls -A)"
diff <(listing "$work/root") <(listing "$work/deb") >&2 || fail "the package and the install differ"
[ ! -e "$work/root/usr/$bundle/../PellaxTest.app" ] || fail "the test bundle is installed"

# The installed bundle runs from the package's root: the scripted run passes.
out=$("$work/deb/usr/$host_in_bundle" --qa </dev/null 2>&1) || fail "the scripted run from the package ended with status $?: $out"
[ "$(tail -n1 <<<"$out")" = "QA rejectedSelf=true acceptedOther=true result=PASS" ] ||
  fail "the scripted run from the package did not pass: $out"

# 3. A learner's own prefix, whose name a launcher must read back through
# the entry's quoting.
prefix="$work/my apps/it's \$HOME"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install --prefix"; }
diff <(listing "$prefix") <(listing "$work/root/usr") >&2 || fail "the prefix's install differs"
check_desktop_files "$prefix"
# The launcher starts the host; it is found by its program, and the tutor
# must be running under it: a tutor the guard refused would have ended.
gio launch "$prefix/share/applications/$id.desktop" </dev/null >"$work/launch.log" 2>&1 ||
  { cat "$work/launch.log" >&2; fail "gio launch"; }
program_pid() {
  local exe
  for p in /proc/[0-9]*; do
    exe=$(readlink "$p/exe" 2>/dev/null) || continue
    [ "$exe" = "$1" ] && { echo "${p#/proc/}"; return 0; }
  done
  return 1
}
find_host() { host_pid=$(program_pid "$prefix/$host_in_bundle"); }
wait_until find_host || fail "the desktop entry did not start $prefix/$host_in_bundle"
find_tutor() { tutor_pid=$(program_pid "$prefix/$bundle/Contents/MacOS/pellax-tutor"); }
wait_until find_tutor || fail "no tutor running under the launched host"
[ "$(awk '/^PPid:/ {print $2}' "/proc/$tutor_pid/status")" = "$host_pid" ] || fail "the tutor's parent is not the host"
# A tutor the guard refused would end at once: it is still running a
# while later.
sleep 2
[ -d "/proc/$tutor_pid" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$tutor_pid/status" ||
  fail "the tutor under the launched host ended by itself"
# Not a child of this script: the launcher's orphans may be left unreaped.
ended() { [ ! -d "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
kill -TERM "$host_pid"
both_ended() { ended "$host_pid" && ended "$tutor_pid"; }
wait_until both_ended || true
ended "$host_pid" || fail "the launched host did not end on SIGTERM"
ended "$tutor_pid" || fail "the tutor did not end with its host"
host_pid=

# 4. The learner's install taken away, beside files of others in the same
# prefix, which stay.
mkdir -p "$prefix/share/icons/hicolor/48x48/apps" "$prefix/lib/other"
touch "$prefix/share/applications/other.desktop" "$prefix/share/icons/hicolor/48x48/apps/other.png" \
  "$prefix/lib/other/file" "$prefix/share/metainfo/other.metainfo.xml"
"$here/../../scripts/uninstall-user" "$prefix" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "scripts/uninstall-user"; }
left=$(cd "$prefix" && find . -type f -o -type l | sort)
[ "$left" = "$(printf '%s\n' ./lib/other/file ./share/applications/other.desktop \
  ./share/icons/hicolor/48x48/apps/other.png ./share/metainfo/other.metainfo.xml)" ] ||
  fail "after scripts/uninstall-user the prefix holds: $left"
[ ! -e "$prefix/lib/pellax" ] || fail "scripts/uninstall-user left $prefix/lib/pellax"
if "$here/../../scripts/uninstall-user" "$prefix" >/dev/null 2>&1; then
  fail "scripts/uninstall-user found something to remove a second time"
fi
echo "ok install"
