# Dovrel listens to DX4Win polling an IC-7800 on CI-V (rigsim in logger mode, other frames
# between the answers): the frequency is published though Dovrel sends nothing on the line.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
start_rig --logger dx4win-ic7800 --interval 300 --set "freq a 1830000"
start_dovrel 9
expect lbl6 001830
rig freq a 50313000 | grep -qx ok || fail "tune"
expect lbl6 050313
[[ $(rig received) == 0 ]] || fail "Dovrel wrote to the listened line"
close_dovrel
echo PASS
