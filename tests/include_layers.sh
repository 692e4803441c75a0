#!/usr/bin/env bash
# The folders' layers, read from the #include lines of the sources: every
# include goes from a folder to one of a lower layer, never up and never
# across (the two kinds of window do not include each other).
#
#   bash tests/include_layers.sh SOURCE_DIR [--picture]
#
# --picture prints every folder's includes of other folders, "from -> to".
# Exits 1 and names each include that breaks the layers.
set -u
cd "$1"

# Lower numbers are lower layers; folders of one number do not include
# each other.
declare -A layer=(
  [texts]=0
  [files]=1 [problem]=1
  [solver]=2
  [tutor]=3 [document]=3 [classic_sheet]=3 [report]=3
  [classwork]=4
  [cli]=5 [ui]=5
  [ui/method_menu]=6 [ui/account]=6
  [ui/classic]=7 [ui/workbook]=7
  [ui/app]=8
  [Project1]=9 [bench]=9
)

known=" ${!layer[*]} "
# "from to file included" for every include of another folder. A file's
# folder is its first part, the forms' folders under ui/ by their own; an
# include names a folder of the project by its first part, and inside ui/ the
# forms' folders are named from there; anything else is the folder's own.
edges=$(
  grep -rH --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    texts files problem solver tutor classwork document classic_sheet report cli ui Project1 bench |
    awk -v known="$known" '
      function file_folder(path) {
        if (path ~ /^ui\/(classic|workbook|account|app)\//) { split(path, p, "/"); return "ui/" p[2] }
        if (path ~ /^ui\/method_menu\./) return "ui/method_menu"
        split(path, p, "/"); return p[1]
      }
      function include_folder(name, own) {
        if (name ~ /^(classic|workbook|account|app)\//) { split(name, p, "/"); return "ui/" p[1] }
        if (name == "method_menu.h") return "ui/method_menu"
        if (name ~ /\//) { split(name, p, "/"); if (index(known, " " p[1] " ")) return p[1] }
        return own
      }
      {
        file = substr($0, 1, index($0, ":") - 1)
        match($0, /"[^"]*"/); name = substr($0, RSTART + 1, RLENGTH - 2)
        from = file_folder(file); to = include_folder(name, from)
        if (to != from) print from, to, file, name
      }'
)
if [ "${2:-}" = --picture ]; then awk '{ print $1 " -> " $2 }' <<<"$edges" | sort -u; fi

broken=0
while read -r from to file included; do
  [ -z "$from" ] && continue
  if [ -z "${layer[$from]:-}" ] || [ -z "${layer[$to]:-}" ] || [ "${layer[$to]}" -ge "${layer[$from]}" ]; then
    echo "$file includes \"$included\": $from (layer ${layer[$from]:-?}) -> $to (layer ${layer[$to]:-?})"
    broken=1
  fi
done <<<"$edges"
exit $broken
