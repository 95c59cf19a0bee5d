#!/bin/bash
# The opcode help on real keys: Alt+F2 on an AVX-512 mnemonic, on CMPSD with
# SSE operands and bare, on an AT&T spelling with a size suffix, and on a
# word that is no instruction (the status line says so); F1 in a dialog
# opens the topic of the menu entry that opened it.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

cat > "$E2E_WORK/simd code.asm" <<'ASM'
    vpdpwssd zmm0{k1}{z}, zmm1, zmm2
    cmpsd xmm0, xmm1, 0
    cmpsd
    movzbl (%rsi), %eax
    frobnicate eax
ASM

start_zarn "simd code.asm"
wait_for "F10 Menu"

# topic_on LINE TEXT: Alt+F2 on the first word of line LINE (from 1) shows TEXT.
topic_on() {
    send C-Home
    local i
    for ((i = 1; i < $1; i++)); do send Down; done
    send Home Right Right Right Right Right
    send M-F2
    wait_for "$2"
    send Escape
    wait_gone "Zarn Help"
}

topic_on 1 "VPDPWSSD    AVX512VL, AVX512VNNI"
topic_on 2 "CMPSD    SSE2"
topic_on 3 "Compare strings"
topic_on 4 "MOVZX"
# No topic: the list stays open and the status line tells why.
send C-Home Down Down Down Down Home Right Right Right Right Right
send M-F2
wait_for "No help topic for FROBNICATE."
send Escape
wait_gone "Zarn Help"

# F1 in Options|Directories: its topic, not the missing one.
send M-o
send d
wait_for "Paths... (complete paths!)"
send F1
wait_for "Zarn Help"
screen | grep -qF "No help available" && fail "F1 in the dialog found no topic"
send Escape
wait_gone "Zarn Help"
wait_for "Paths... (complete paths!)"
send Escape
wait_gone "Paths... (complete paths!)"

send M-x
wait_exit >/dev/null
echo PASS
