#!/bin/sh
# Installs the Debian packages that building, running and testing Zarn need.
# Does nothing when all of them are present.
set -eu
need="cmake make g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-14-dev tmux python3 nasm yasm fasm binutils gcc gdb ncurses-term llvm dpkg-dev
xclip xvfb"
# Regenerating the x86-64 tables (scripts/x86_tables) needs the nasm and binutils
# source packages (apt-get source), fetched by its generate.sh.
missing=""
for p in $need; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
