# The link on a private session bus through linkpeer: request, advise, execute, poke, an item
# not offered, a name nobody owns, and an advise that ends when its source goes away.
# Arguments: linkpeer wait.sh
set -u
linkpeer=$1
# shellcheck source=../support/wait.sh
. "$2"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
topic="CI-V Commander|DDEServer"

mkfifo "$work/input"
exec 3<>"$work/input"
"$linkpeer" serve "$topic" XmitFreq=14025 <&3 >"$work/serve.out" 2>&1 &
server=$!
wait_for "the server" has_line "$work/serve.out" "serving $topic"

[ "$("$linkpeer" request "$topic" XmitFreq)" = 14025 ] || fail "request"
"$linkpeer" request "$topic" Missing 2>"$work/err" && fail "an item not offered answered"
grep -q "does not offer" "$work/err" || fail "no-such-item message: $(cat "$work/err")"
"$linkpeer" request "Nobody|Talk" x 2>/dev/null && fail "a name nobody owns answered"
# The documented command line works as well, where gdbus is installed.
if command -v gdbus >/dev/null; then
    gdbus call --session -d korvel.link.CI_2DV_20Commander -o /DDEServer \
        -m korvel.Link1.Request XmitFreq | grep -qF "('14025',)" || fail "gdbus request"
fi

"$linkpeer" advise "$topic" XmitFreq >"$work/advise.out" 2>&1 &
advise=$!
wait_for "the first value" has_line "$work/advise.out" "XmitFreq=14025"
echo "XmitFreq=7050" >&3
wait_for "the changed value" has_line "$work/advise.out" "XmitFreq=7050"
"$linkpeer" execute "$topic" "any command" || fail "execute"
wait_for "the execute report" has_line "$work/serve.out" "execute any command"
"$linkpeer" poke "$topic" XmitFreq 3600 || fail "poke"
wait_for "the poke report" has_line "$work/serve.out" "poke XmitFreq=3600"
wait_for "the poked value" has_line "$work/advise.out" "XmitFreq=3600"

kill $server
wait_for "the advise to end" process_ended $advise
wait $advise
[ $? -eq 3 ] || fail "advise did not report the source gone"
echo PASS
