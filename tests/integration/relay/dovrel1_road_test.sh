# Dovrel1 on a private session bus with linkpeer as its client: a poke of 14025 into lbl7
# reaches an advising client, "11" and "10" move lbl5, a second start ends at once with the
# warning, and Close ends the first, which writes its position and display flag.
# Arguments: dovrel1 linkpeer wait.sh
set -u
dovrel1=$1 linkpeer=$2
# shellcheck source=../support/wait.sh
. "$3"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen

"$dovrel1" >"$work/first.out" 2>&1 &
first=$!
wait_for "Dovrel1 to serve its topic" "$linkpeer" request "Dovrel1|Talk" lbl5

"$linkpeer" advise "Dovrel1|Talk" lbl1 lbl2 lbl3 lbl5 lbl6 >"$work/advise.out" 2>&1 &
wait_for "the advise links" has_line "$work/advise.out" "lbl6=0"

"$linkpeer" poke "Dovrel1|Talk" lbl7 14025 || fail "poke of lbl7 refused"
for line in lbl3=1 lbl1=14025 lbl2=14025 lbl6=14025; do
    wait_for "$line" has_line "$work/advise.out" "$line"
done
"$linkpeer" poke "Dovrel1|Talk" lbl6 1 2>/dev/null && fail "a poke of lbl6 was taken"

"$linkpeer" execute "Dovrel1|Talk" 11 || fail "execute 11"
wait_for "lbl5=7" has_line "$work/advise.out" "lbl5=7"
"$linkpeer" execute "Dovrel1|Talk" 10 || fail "execute 10"
wait_for "lbl5=5" has_line "$work/advise.out" "lbl5=5"

"$dovrel1" >"$work/second.out" 2>&1 &
second=$!
wait_for "the second Dovrel1 to end" process_ended $second
wait $second && fail "the second Dovrel1 ended with success"
grep -q "The program is already running" "$work/second.out" || fail "no warning from the second"
kill -0 $first || fail "the first Dovrel1 ended"

"$linkpeer" close Dovrel1 || fail "close"
wait_for "the first Dovrel1 to end" process_ended $first
wait $first || fail "Dovrel1 ended with an error"
ini=$XDG_CONFIG_HOME/korvel/Dovrel1.ini
for line in "[Position]" FormLeft=3000 FormTop=2000 FormWidth=4335 FormHeight=2820 FormVisible=1; do
    has_line "$ini" "$line" || fail "Dovrel1.ini lacks $line: $(cat "$ini")"
done
"$linkpeer" request "Dovrel1|Talk" lbl5 2>/dev/null && fail "the topic outlived the program"
echo PASS
