#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder that is not below it, so that
# the folders keep showing the layers of the build: each folder is one library and may
# reach only into the libraries it is built on.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [platform]=""
  [gfxutil]="platform"
  [config]="platform gfxutil"
  [session]=""
  [content]="platform gfxutil config session"
  [ui]="platform gfxutil config session content"
  [view]="platform gfxutil config session content ui"
  [import]="platform gfxutil config session content ui view"
  [script]="platform gfxutil config session content ui view import"
  [screens]="platform gfxutil config session content ui view import script"
  [panels]="platform gfxutil config session content ui view import script screens"
  [shell]="platform gfxutil config session content ui view import script screens panels"
  [samples]="platform gfxutil config session content ui view import script screens panels shell"
  [texwad]=""
)

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$folder" ] && continue
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file:$line: $folder/ may not include $target/: $text"; status=1 ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" \
             --include='*.h' --include='*.cpp' || true)
done
[ $status -eq 0 ] && echo "Layering check: every include points downwards."
exit $status
