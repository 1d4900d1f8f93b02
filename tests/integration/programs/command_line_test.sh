#!/usr/bin/env bash
# Each program given on the command line answers --help, -h, --version and -v on standard
# output with status 0 and without a display (no DISPLAY, no Qt platform), and refuses an
# unknown option with status 2 (the tools: not 0). None of them writes a log for that.
#   command_line_test.sh PROGRAM_PATH...
set -uo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_STATE_HOME=$dir/state XDG_CONFIG_HOME=$dir/config
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
for path in "$@"; do
  name=$(basename "$path")
  for option in --help -h; do
    out=$("$path" "$option" 2> "$dir/err") || fail "$name $option: status $?: $(cat "$dir/err")"
    grep -qi 'usage' <<< "$out" || fail "$name $option: no usage in: $out"
  done
  for option in --version -v; do
    out=$("$path" "$option" 2> "$dir/err") || fail "$name $option: status $?: $(cat "$dir/err")"
    [[ $out =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name $option printed: $out"
  done
  "$path" --no-such-option > "$dir/out" 2> "$dir/err"
  status=$?
  ((status != 0)) || fail "$name took --no-such-option"
  [[ -s $dir/err ]] || fail "$name said nothing about --no-such-option"
  case $name in
    korvel | dovrel | dovrel1 | dovrel3)
      ((status == 2)) || fail "$name --no-such-option: status $status, not 2"
      grep -q -- '--log-level' <<< "$("$path" --help)" || fail "$name --help has no --log-level"
      ;;
  esac
done
[[ ! -e $dir/state ]] || fail "a log was started for --help or --version"
echo PASS
