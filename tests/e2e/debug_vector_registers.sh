#!/bin/bash
# The registers window's segment rows and its vector view: after movdqu the
# xmm register holds the pattern, after pxor it is zero and its lanes are
# highlighted as changed.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/vec.asm" <<'ASM'
        section .data
pat:    dd      0x11111111, 0x22222222, 0x33333333, 0x44444444
        section .text
        global  _start
_start:
        movdqu  xmm1, [rel pat]
        pxor    xmm1, xmm1
        mov     eax, 60
        xor     edi, edi
        syscall
ASM

start_zarn_tools vec.asm
wait_for "vec.asm"
for i in $(seq 6); do send Down; done        # line 7: pxor
wait_for " 7:1 "
send M-b
send C-F10
wait_for "Registers" 20
wait_for "RIP 0000000000401" 10
send M-r
wait_for "Registers" 5
send g                                       # Run|Registers: the window gets the focus
sleep 0.3
send End                                     # its last rows: the segment registers
wait_for "CS 0033 SS 002B" 5
send v
wait_for "XMM1  44444444 33333333" 10
wait_for "      22222222 11111111" 5
send End                                     # the view ends with the SSE control register
wait_for "MXCSR 00001F80" 5
send Home
wait_for "XMM0  00000000 00000000" 5
normal=$(colours_at "XMM2  00000000 00000000" 6)
send C-F7                                    # pxor xmm1, xmm1
wait_for "XMM1  00000000 00000000" 10
changed=$(colours_at "XMM1  00000000 00000000" 6)
[[ "$changed" != "$normal" ]] || fail "the changed XMM1 looks like XMM2 ($changed)"
wait_colours "XMM2  00000000 00000000" 6 "$normal"
send M-r                                     # the step took the focus to the source
wait_for "Registers" 5
send g
sleep 0.3
send v                                       # ymm when there are, else the general view
sleep 0.3
if grep -q avx /proc/cpuinfo; then
    wait_for "YMM1  00000000 00000000" 5
    send v
fi
wait_for "RAX 0000000000000000" 5
quit_after_debugging
echo PASS
