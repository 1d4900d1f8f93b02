#!/usr/bin/env bash
# The two Debian packages of this build (CPack into a temporary folder, the build tree left
# alone): korvel holds the station programs with their manual pages, copyright and changelog,
# korvel-tools the simulators and the link peer with theirs; lintian finds no error and no
# warning in either.
#   package_test.sh BUILD_DIR
set -uo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
(cd "$build" && cpack -G DEB -B "$dir" > "$dir/cpack.log" 2>&1) || { cat "$dir/cpack.log"; fail "cpack failed"; }
station=$(ls "$dir"/korvel_*.deb) tools=$(ls "$dir"/korvel-tools_*.deb) || fail "missing a package"
check_contents() {
  local deb=$1 package=$2
  shift 2
  local files
  files=$(dpkg -c "$deb" | awk '{ print $6 }')
  for program in "$@"; do
    grep -qx "./usr/bin/$program" <<< "$files" || fail "$package lacks $program"
    grep -qx "./usr/share/man/man1/$program.1.gz" <<< "$files" || fail "$package lacks man $program"
  done
  for doc in copyright changelog.gz; do
    grep -qx "./usr/share/doc/$package/$doc" <<< "$files" || fail "$package lacks $doc"
  done
}
check_contents "$station" korvel korvel dovrel dovrel1
check_contents "$tools" korvel-tools ampsim rigsim linkpeer
dpkg -c "$station" | grep -q 'bin/ampsim' && fail "the simulators are in the station package"
findings=$(lintian --tag-display-limit 0 "$station" "$tools" 2>&1 | grep -E '^(E|W): ')
[[ -z $findings ]] || fail "lintian: $findings"
echo PASS
