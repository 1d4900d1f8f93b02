# Dovrel with the radio's reports on (Kenwood): "AI2;" reaches the radio when the port opens,
# the radio's own IF answers and the poll both keep lbl6 on the radio's frequency.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
start_rig --radio kenwood --set "freq a 14195000"
start_dovrel 2 RadioReports=1
expect lbl6 14195
reports_on() { rig state | grep -q ' reports=2$'; }
wait_for "the radio to report its changes" reports_on
rig freq a 7050000 | grep -qx ok || fail "tune"
expect lbl6 07050
close_dovrel
echo PASS
