#!/bin/sh
# Undoes `make install`: removes each file that the install manifest lists
# (the full paths `make install` wrote, DESTDIR included), then the folders
# named zarn and their subfolders that are left empty. Other folders
# (bin, share/man/man1, ...) stay even when empty.
# Usage: uninstall.sh MANIFEST
set -eu
manifest=${1:?usage: uninstall.sh MANIFEST}
if [ ! -f "$manifest" ]; then
  echo "Nothing to uninstall: $manifest is missing (make install writes it)." >&2
  exit 1
fi
removed=0
while IFS= read -r f || [ -n "$f" ]; do  # the last line has no newline
  [ -n "$f" ] || continue
  if [ -e "$f" ] || [ -L "$f" ]; then
    rm -f -- "$f"
    removed=$((removed + 1))
  fi
  dir=$(dirname -- "$f")
  while :; do
    case "$dir" in
      */zarn | */zarn/*) rmdir -- "$dir" 2>/dev/null || break ;;
      *) break ;;
    esac
    dir=$(dirname -- "$dir")
  done
done <"$manifest"
echo "Removed $removed files listed in $manifest."
