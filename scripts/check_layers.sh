#!/bin/bash
# Refuses an include that reaches a layer the including layer does not link
# (directly or through the layers it links): so the include graph stays the
# link graph, and no lower layer includes a higher one.
# Usage: check_layers.sh SRC_DIR LAYER:DEP,DEP ...   (one argument a layer)
set -u
src=$1
shift
declare -A deps
for entry in "$@"; do
    deps[${entry%%:*}]=${entry#*:}
done

# reach LAYER: LAYER and every layer it links, directly or not.
reach() {
    local seen=" $1 " todo=$1 l d
    while [[ -n $todo ]]; do
        l=${todo%% *}
        todo=${todo#"$l"}
        todo=${todo# }
        for d in ${deps[$l]//,/ }; do
            [[ $seen == *" $d "* ]] && continue
            seen+="$d "
            todo+="${todo:+ }$d"
        done
    done
    echo "$seen"
}

status=0
for layer in "${!deps[@]}"; do
    allowed=$(reach "$layer")
    [[ -d $src/$layer ]] || continue
    while IFS=: read -r file line text; do
        target=${text#*\"}
        target=${target%%/*}
        [[ -n ${deps[$target]+x} ]] || continue   # not a layer (a system or test header)
        [[ $allowed == *" $target "* ]] && continue
        echo "upward include: ${file#"$src"/}:$line includes \"${text#*\"}; $layer links only:$allowed" >&2
        status=1
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$src/$layer" \
                 --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' || true)
done
exit $status
