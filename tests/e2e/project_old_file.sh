#!/bin/bash
# A project file of twenty items as Zarn wrote it before projects grew past
# twenty (tests/app/project/fixtures): it opens with all its items, and
# saving it again writes the same bytes.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

fixture="$(dirname "$0")/../app/project/fixtures/twenty_items.apf"
cp "$fixture" "$E2E_WORK/twenty.apf"
mkdir -p "$E2E_WORK/src"
for i in $(seq -w 1 20); do echo "; item" > "$E2E_WORK/src/m$i.asm"; done

start_zarn_tools twenty.apf
wait_for "Project: twenty" 5
wait_for "Source   src/m01.asm" 5
# The last item is there: End goes to it.
send End
wait_for "Source   src/m20.asm" 5
save_project
same_file "$E2E_WORK/twenty.apf" "$fixture" 5 || fail "saving changed the file: $(cmp "$E2E_WORK/twenty.apf" "$fixture")"
send M-x
seen "has not been saved" 2 && send n
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
finish
