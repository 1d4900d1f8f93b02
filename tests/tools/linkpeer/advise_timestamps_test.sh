# linkpeer advise --timestamps: every value line, the first one and each change, starts with
# the microseconds of CLOCK_MONOTONIC and a space, and the times of successive lines never go
# back; without the option the lines stay bare.
# Arguments: linkpeer wait.sh
set -u
linkpeer=$1
# shellcheck source=../../integration/support/wait.sh
. "$2"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
topic="Dovrel|Talk"

mkfifo "$work/input"
exec 3<>"$work/input"
"$linkpeer" serve "$topic" lbl5=0 lbl6=14195 <&3 >"$work/serve.out" 2>&1 &
wait_for "the server" has_line "$work/serve.out" "serving $topic"

"$linkpeer" advise --timestamps "$topic" lbl5 lbl6 >"$work/stamped.out" 2>&1 &
"$linkpeer" advise "$topic" lbl6 >"$work/bare.out" 2>&1 &
wait_for "the first values" grep -q " lbl6=14195$" "$work/stamped.out"
wait_for "the bare first value" has_line "$work/bare.out" "lbl6=14195"
echo "lbl6=07050" >&3
echo "lbl5=7" >&3
wait_for "the changed value" grep -q " lbl5=7$" "$work/stamped.out"
wait_for "the bare change" has_line "$work/bare.out" "lbl6=07050"

grep -Evq '^[0-9]+ lbl[56]=' "$work/stamped.out" && fail "a line without its time: $(cat "$work/stamped.out")"
[[ $(grep -c . "$work/stamped.out") -eq 4 ]] || fail "not four values: $(cat "$work/stamped.out")"
sort -n -c "$work/stamped.out" 2>/dev/null || fail "times go back: $(cat "$work/stamped.out")"
[[ $(cut -d' ' -f2 "$work/stamped.out" | tail -n 2 | tr '\n' ' ') == "lbl6=07050 lbl5=7 " ]] ||
    fail "changes out of order: $(cat "$work/stamped.out")"
grep -Eq '^[0-9]' "$work/bare.out" && fail "times without --timestamps: $(cat "$work/bare.out")"
"$linkpeer" advise --timestamps "$topic" 2>/dev/null
[[ $? -eq 2 ]] || fail "advise --timestamps without an item was not refused"
echo PASS
