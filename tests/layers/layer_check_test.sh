#!/bin/bash
# The layer check passes on the tree as it is and refuses each planted
# include of a layer that the including layer does not link.
# Usage: layer_check_test.sh SOURCE_DIR LAYER:DEP,DEP ...
set -u
root=$1
shift
check=$root/scripts/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

cp -r "$root/src" "$work/src"
"$check" "$work/src" "$@" || { echo "FAIL: the unchanged tree is refused"; fails=$((fails + 1)); }

# plant FILE INCLUDE: FILE with one more include must be refused, naming it.
plant() {
    local file=$1 include=$2 out
    rm -rf "$work/src" && cp -r "$root/src" "$work/src"
    printf '#include "%s"\n' "$include" >> "$work/src/$file"
    if out=$("$check" "$work/src" "$@" 2>&1); then
        echo "FAIL: $file including $include passed the check"
        fails=$((fails + 1))
    elif [[ $out != *"$file"*"$include"* ]]; then
        echo "FAIL: the refusal does not name $file and $include: $out"
        fails=$((fails + 1))
    fi
}
graph=("$@")
plant_all() { plant "$1" "$2" "${graph[@]}"; }
plant_all editor/text_editor.cpp app/ide_application.h   # a lower layer includes the top one
plant_all asmtools/asm_editor.cpp app/project/project_file.h  # an area of the top layer
plant_all tv/view.h editor/text_editor.h                   # in a header
plant_all term/terminal.h tv/view.h                        # the lowest layer
plant_all toolchain/command_runner.cpp asmtools/asm_editor.h  # a layer it does not link

((fails == 0)) && echo PASS
exit $((fails > 0))
