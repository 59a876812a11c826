#!/bin/sh
# The sound effects, synthesised by sox (-R: the noise repeats, so a rebuild changes nothing)
# and encoded by lame: short and quiet.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/sound"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/cu" "$out/xito" "$work/cu" "$work/xito"
make() {  # name, then sox's synth and effect arguments
    name=$1
    shift
    sox -R -n -r 44100 -c 1 "$work/$name.wav" "$@" gain -n -14
    lame --quiet -b 64 "$work/$name.wav" "$out/$name.mp3"
}
make click         synth 0.04 sine 1800 fade 0 0.04 0.03
make cu/coup_move     synth 0.09 pluck 330 fade 0 0.09 0.06
make cu/coup_eat      synth 0.16 pluck 220 synth 0.16 sine mix 660 fade 0 0.16 0.1
make danh_gui_boc  synth 0.08 pinknoise lowpass 2500 fade 0 0.08 0.06
make in_table      synth 0.25 sine 520-880 fade 0 0.25 0.1
make out_table     synth 0.25 sine 880-440 fade 0 0.25 0.1
make start         synth 0.12 sine 660 synth 0.12 sine mix 990 pad 0 0.05 repeat 1 fade 0 0.34 0.08
make win           synth 0.5 pluck 523 pluck 659 pluck 784 delay 0 0.1 0.2 remix - fade 0 0.5 0.2
make lose          synth 0.5 sine 392-262 fade 0 0.5 0.25
make sam_toi_trang synth 0.7 pluck 523 pluck 659 pluck 784 pluck 1046 delay 0 0.1 0.2 0.3 remix - fade 0 0.7 0.3
make xito/xito_phinh  synth 0.18 brownnoise lowpass 1200 tremolo 30 60 fade 0 0.18 0.1
echo "sounds: $(find "$out" -name '*.mp3' | wc -l) effects in $out"
