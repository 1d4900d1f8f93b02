# Dovrel in the TRX Manager mode reads what linkpeer serves as Marrowby|LinkedFreq once a
# second, with a decimal-comma locale asked for (where one is installed): VFO A transmits on
# 14.195 MHz, then (selector A 1, selector B 0, flag C 0) VFO B on 7.05 MHz.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
mkfifo "$work/marrowby.in"
exec 3<>"$work/marrowby.in"
"$linkpeer" serve "Marrowby|LinkedFreq" SelectorA=0 SelectorB=0 FlagC=0 Frequency1=14.195 \
    Frequency2=7.05 <&3 >"$work/marrowby.out" 2>&1 &
wait_for "Marrowby to serve" has_line "$work/marrowby.out" "serving Marrowby|LinkedFreq"
LC_ALL=de_DE.UTF-8 LC_NUMERIC=de_DE.UTF-8 start_dovrel 3
expect lbl6 14195
expect lbl2 7050
expect lbl3 A
printf 'SelectorA=1\n' >&3
expect lbl6 7050
expect lbl4 B
close_dovrel
echo PASS
