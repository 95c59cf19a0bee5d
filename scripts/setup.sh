#!/bin/sh
# Installs the Debian packages that building, running and testing Zarn need
# on a minimal Debian 12 system (.ci/run checks that on a fresh one).
# Does nothing when all of them are present. Without root, it uses sudo;
# without either it names the packages to install and stops.
set -eu

# One package a line; what needs it after the "#".
need=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' <<'EOF'
cmake                # build
make
g++
pkg-config
libncurses-dev       # the terminal
libgtest-dev         # unit tests
libgmock-dev
libbenchmark-dev     # make bench
clang                # make fuzz
libclang-rt-14-dev
llvm                 # llvm-mca for the scheduler
nasm                 # the tools Zarn runs
yasm
fasm
binutils
gcc
gdb
ncurses-term         # terminal descriptions for the e2e tests
tmux                 # e2e tests
procps               # pgrep in the e2e tests
python3
xclip                # the system clipboard test
xvfb
dpkg-dev             # make deb
file                 # CPack's DEB generator
lintian              # the package test
EOF
)
# Regenerating the x86-64 tables (scripts/x86_tables) needs the nasm and binutils
# source packages (apt-get source), fetched by its generate.sh.

missing=""
for p in $need; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "Zarn needs these Debian packages, which are not installed:" >&2
  echo " $missing" >&2
  echo "Install them as root, then try again:" >&2
  echo "  apt-get install$missing" >&2
  exit 1
fi

# A mirror's passing failure is tried once more.
apt() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "$@" && return 0
  echo "apt-get $1 failed; trying once more" >&2
  sleep 5
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "$@"
}
echo "Installing:$missing"
apt update -qq
apt install -y -qq --no-install-recommends $missing
