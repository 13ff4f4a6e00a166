#!/usr/bin/env bash
# package_script_check.sh SOURCE_DIR: the README's Install, as a learner on a
# fresh Debian 12 follows it. Its commands exist; the first one, run on a
# machine without the build's packages (apt, dpkg, cmake and cpack stood in
# for, so nothing is installed or built), installs every package
# scripts/setup names before it configures anything, builds in a folder of
# its own and leaves the package where the next command takes it from; and
# the build it configures, configured here for real, builds nothing of the
# tests or the benchmarks for the package.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The Install section's command block, one command a line.
install_block=$(awk '/^## /{inside = ($0 == "## Install")} inside' "$source_dir/README.md" |
  awk '/^```/{fence = !fence; next} fence')
[ -n "$install_block" ] || fail "the README's Install section has no command block"
first=$(head -n1 <<<"$install_block" | sed 's/ *#.*//')
[ "$first" = scripts/package ] || fail "the README's Install starts with '$first', not scripts/package"
for script in $(grep -oE 'scripts/[A-Za-z0-9_-]+' <<<"$(awk '/^## /{inside = ($0 == "## Install")} inside' \
  "$source_dir/README.md")" | sort -u); do
  [ -x "$source_dir/$script" ] || fail "the README's Install names $script, which is not an executable script"
done
deb_glob=$(grep -oE '\./[A-Za-z0-9_-]+/pellax-tutor_\*\.deb' <<<"$install_block" | head -n1)
[ -n "$deb_glob" ] || fail "the README's Install installs no ./FOLDER/pellax-tutor_*.deb"
echo "ok the README's Install starts with scripts/package, and every script it names is there"

# A copy of the scripts in a tree of their own, with stand-ins that log
# every call: dpkg-query knows no package, so scripts/setup has them all
# installed; the learner is not root, so through sudo.
root=$work/root
mkdir -p "$root/scripts" "$work/bin"
cp "$source_dir/scripts/package" "$source_dir/scripts/setup" "$root/scripts/"
log=$work/calls
stand_in() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"; chmod +x "$work/bin/$1"; }
stand_in dpkg-query 'exit 1'
stand_in id '[ "${1:-}" = -u ] && { echo 1000; exit 0; }; exec /usr/bin/id "$@"'
stand_in sudo 'echo "sudo $*" >>"$CALLS"; exec "$@"'
stand_in apt-get 'echo "apt-get $*" >>"$CALLS"'
stand_in cmake 'echo "cmake $* (in $PWD)" >>"$CALLS"; prev=; for a; do [ "$prev" = -B ] && mkdir -p "$a"; prev=$a; done; exit 0'
stand_in cpack 'echo "cpack $* (in $PWD)" >>"$CALLS"; : >"$PWD/pellax-tutor_1.0_amd64.deb"'
export CALLS=$log
: >"$log"
out=$(cd "$work" && PATH="$work/bin:$PATH" "$root/scripts/package" 2>&1) || fail "scripts/package on a fresh machine: $out"

# Every package of scripts/setup's list, installed before the first cmake.
wanted=$(sed -n '/^packages=(/,/^)/p' "$source_dir/scripts/setup" | grep -v '^ *#' | sed 's/packages=(//; s/)//' |
  tr ' ' '\n' | grep -v '^$' | sort)
[ -n "$wanted" ] || fail "no package list in scripts/setup"
install_line=$(grep -n '^sudo apt-get install ' "$log" | head -n1)
[ -n "$install_line" ] || fail "scripts/package installed nothing on a fresh machine: $(cat "$log")"
installed=$(sed 's/^[0-9]*:sudo apt-get install //' <<<"$install_line" | tr ' ' '\n' | grep -v '^-' | grep -v '^$' | sort)
missing=$(comm -23 <(echo "$wanted") <(echo "$installed"))
[ -z "$missing" ] || fail "a fresh machine is not given: $missing"
first_cmake=$(grep -n '^cmake ' "$log" | head -n1 | cut -d: -f1)
[ -n "$first_cmake" ] && [ "${install_line%%:*}" -lt "$first_cmake" ] ||
  fail "scripts/package does not install the packages before cmake: $(cat "$log")"
grep -q '^sudo apt-get update' "$log" || fail "apt's lists are not brought up to date first"
echo "ok on a fresh machine scripts/package installs all $(wc -l <<<"$wanted") packages of scripts/setup before building"

# The build it configures: its own folder, no tests, no benchmarks, only
# what the package holds, and the package where the README takes it from.
configure=$(grep -m1 '^cmake -S ' "$log" | sed 's/ (in .*)$//')
[ -n "$configure" ] || fail "scripts/package configures no build: $(cat "$log")"
folder=$(sed -n 's/.* -B \([^ ]*\).*/\1/p' <<<"$configure")
[ -n "$folder" ] && [ "$folder" != build ] || fail "scripts/package builds in '$folder', where the tests run"
for flag in -DPELLAX_TESTS=OFF -DPELLAX_BENCH=OFF; do
  grep -q -- " $flag" <<<"$configure" || fail "scripts/package configures without $flag: $configure"
done
grep -qx "cmake --build $folder .*--target pellax-install-files (in $root)" "$log" ||
  fail "scripts/package does not build only what the package holds: $(cat "$log")"
grep -qx "cpack -G DEB (in $root/$folder)" "$log" || fail "scripts/package runs no cpack in $folder: $(cat "$log")"
(cd "$root" && compgen -G "$deb_glob" >/dev/null) || fail "the package is not where the README's $deb_glob takes it"
[ "$(tail -n1 <<<"$out")" = "$folder/pellax-tutor_1.0_amd64.deb" ] || fail "scripts/package did not name its package: $out"
echo "ok scripts/package builds in $folder/, without the tests and the benchmarks, and leaves the package there"

# Nothing is installed a second time on a machine that has it all.
stand_in dpkg-query 'echo -n "install ok installed"'
: >"$log"
(cd "$work" && PATH="$work/bin:$PATH" "$root/scripts/package" >/dev/null 2>&1) || fail "scripts/package with every package there"
! grep -q apt-get "$log" || fail "scripts/package called apt-get with every package there: $(cat "$log")"
echo "ok with every package there, scripts/package installs nothing"

# That configuration for real, into a scratch folder: the package's target
# and everything it needs build nothing of tests/ or bench/, nor the test
# bundle.
real=${configure/ -B $folder / -B $work/tree }
real=${real/ -S . / -S $source_dir }
eval "$real" >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configuring as scripts/package does"; }
commands=$(ninja -C "$work/tree" -t commands pellax-install-files)
[ -n "$commands" ] || fail "pellax-install-files builds nothing"
grep -q 'pellax-tutor' <<<"$commands" || fail "pellax-install-files does not build the tutor"
extra=$(grep -E "$source_dir/(tests|bench)/|PellaxTest\.app/Contents/MacOS/pellax-tutor" <<<"$commands" || true)
[ -z "$extra" ] || fail "the package's build builds tests, benchmarks or the test bundle: $(head -c 600 <<<"$extra")"
extra=$(ninja -C "$work/tree" -t targets all | grep -E '^(tests|bench)/' || true)
[ -z "$extra" ] || fail "a build for the package has targets of the tests or the benchmarks: $(head -n3 <<<"$extra")"
echo "ok the package's build compiles nothing of the tests or the benchmarks"
echo "package script checks passed"
