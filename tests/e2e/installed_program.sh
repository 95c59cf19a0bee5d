#!/bin/bash
# Zarn installed like any program: `cmake --install` into a staging root,
# the tree made read-only, then the installed binary run by an unprivileged
# user with an empty HOME. It finds its data in ../share/zarn, assembles,
# links and runs examples/hello.asm, saves its configuration into
# ~/.config/zarn, and the next start reads it from there. Started as a
# normal login would, with neither TEMP nor TMPDIR, it says nothing of
# temporary directories and leaves nothing in its data directory.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"
require_tool nasm ld cmake setpriv
[[ $(id -u) == 0 ]] || { echo "SKIP: changing to an unprivileged user needs root"; exit "$E2E_SKIPPED"; }
id nobody >/dev/null 2>&1 || { echo "SKIP: no user nobody"; exit "$E2E_SKIPPED"; }
build=$(dirname "$ZARN")
source_dir=$(readlink -f "$(dirname "$0")/../..")

stage="$E2E_ROOT/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/zarn >/dev/null || fail "cmake --install failed"
zarn="$stage/opt/zarn/bin/zarn"
for f in bin/zarn share/zarn/ZARN.LNG share/zarn/ZARN.HLP share/zarn/PIPELINE.INI share/zarn/ZARN.MAC \
         share/zarn/ASM share/man/man1/zarn.1.gz share/doc/zarn/examples/hello.asm; do
    [[ -e "$stage/opt/zarn/$f" ]] || fail "the installation lacks $f"
done
[[ $("$zarn" --version) == "Zarn Version "* ]] || fail "--version printed '$("$zarn" --version)'"
"$zarn" --version >/dev/null || fail "--version did not end with 0"

# Root owns the installation and nobody may write there; the user owns only
# the home and working directories. The scratch tree must be reachable.
chmod -R a-w "$stage"
chmod 1777 "$E2E_ROOT"
mkdir -p "$E2E_ROOT/tmp"
cp "$source_dir/examples/hello.asm" "$E2E_WORK/"
chown nobody "$E2E_HOME" "$E2E_WORK" "$E2E_WORK/hello.asm" "$E2E_ROOT/tmp"

# start_installed [args...]: the installed zarn as nobody in $E2E_WORK
# (NO_TEMP=1: with neither TEMP nor TMPDIR).
start_installed() {
    local cmd="cd '$E2E_WORK' && env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME='$E2E_HOME'"
    [[ ${NO_TEMP:-} == 1 ]] || cmd+=" TEMP='$E2E_ROOT/tmp'"
    cmd+=" $E2E_SANITIZERS"
    cmd+=" setpriv --reuid=nobody --regid=$(id -g nobody) --clear-groups '$zarn'"
    local a
    for a in "$@"; do cmd+=" '$a'"; done
    cmd+="; echo \$? > '$E2E_ROOT/exit'; sleep 60"
    "${E2E_TMUX[@]}" new-session -d -x 100 -y 30 "$cmd" || fail "tmux did not start"
}

start_installed hello.asm
wait_for "═ hello.asm ═" 15
# Make, then Run: the output shows on the program's screen.
send F8
for ((i = 0; i < 200; i++)); do [[ -x "$E2E_WORK/hello" ]] && break; sleep 0.05; done
[[ -x "$E2E_WORK/hello" ]] || fail "Make built no program"
wait_for "F10 Menu"
send C-F9
end_program_screen
send M-F5
# The editor shows the string in quotes; the program's line stands alone.
for ((i = 0; i < 200; i++)); do
    screen | grep -qE '^Hello, world *$' && break
    sleep 0.05
done
screen | grep -qE '^Hello, world *$' || fail "the program's output is not on its screen"
send x
wait_for "F10 Menu"

# Save config offers ~/.config/zarn/ZARN.CFG, as the shared directory is read-only.
send M-o
send s
wait_for "Save Config"
send Enter
cfg="$E2E_HOME/.config/zarn/ZARN.CFG"
for ((i = 0; i < 200; i++)); do [[ -s "$cfg" ]] && break; sleep 0.05; done
[[ -s "$cfg" ]] || fail "no configuration saved in ~/.config/zarn"
[[ $(stat -c %U "$cfg") == nobody ]] || fail "ZARN.CFG belongs to $(stat -c %U "$cfg")"
[[ ! -e "$E2E_WORK/ZARN.CFG" ]] || fail "the configuration went into the working directory as well"
send M-x
code=$(wait_exit 10)
[[ $code == 0 ]] || fail "zarn ended with $code"

# The next start, verbose, reads that file.
new_server
start_installed /V
wait_for "F10 Menu" 15
send M-x
code=$(wait_exit 10)
[[ $code == 0 ]] || fail "the second run ended with $code"
screen | grep -qF "Found $E2E_HOME/.config/zarn/ZARN.CFG..." || fail "the second start did not read ~/.config/zarn/ZARN.CFG"

# A normal login's start: no TEMP, no TMPDIR. What start-up wrote stays in
# the shell after quitting; it must hold no warning.
new_server
NO_TEMP=1 start_installed
wait_for "F10 Menu" 15
send M-x
code=$(wait_exit 10)
[[ $code == 0 ]] || fail "the start without TEMP ended with $code"
screen | grep -qiE "warning|could not be used|temporary directory" && fail "a start without TEMP wrote of its temporary directory"
leftover=$(find "$stage/opt/zarn/share/zarn" -maxdepth 1 -name 'zarn??????')
[[ -z $leftover ]] || fail "a temporary directory in the data directory: $leftover"
echo PASS
