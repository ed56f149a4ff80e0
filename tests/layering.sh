#!/usr/bin/env bash
# Checks the dependency direction of the source folders by their includes, and prints the include
# arrows between the game's rooms. The rooms stand in this order, lowest first:
#   platform < shell < gameplay < net, ar < flow < content < app
# An include that points from a room to a higher one runs back up. Two such arrows are allowed,
# the ones the game's rules force: gameplay reads the two-player state (net) and sizes the AR board
# (ar). Any other fails, and so does any rule below.
# Usage: layering.sh [SOURCE_ROOT]
set -u
root=${1:-.}
cd "$root/src" || exit 2
fail=0
check() { # folder, forbidden include pattern, reason
  local hits
  hits=$(grep -rnE "#include\s*[<\"]($2)" $1 2>/dev/null)
  if [ -n "$hits" ]; then echo "layering: $3"; echo "$hits"; fail=1; fi
}
check platform 'shell/|gameplay/|ar/|net/|flow/|content/|roomservice/|app/' "platform code includes game code"
for d in shell gameplay ar net flow content roomservice; do
  check $d 'SDL|GL/|platform/desktop/' "$d includes the desktop backend, SDL or GL"
done
above_core='platform/(engine|render|audio|ui|tween|ar|services|desktop)/'
check net/protocol "shell/|gameplay/|ar/|flow/|content/|roomservice/|net/[A-Z]|$above_core" "the wire format depends only on core"
check roomservice "shell/|gameplay/|ar/|flow/|content/|net/[A-Z]|$above_core" "the room service depends only on the protocol and core"
for d in shell gameplay ar net flow; do
  check $d 'content/' "$d includes content (content sits above the game code)"
done
check shell 'gameplay/|net/|ar/|flow/' "shell includes a higher room (the rooms reach the flow through shell/FlowPort.h)"
for d in gameplay net ar; do
  check $d 'flow/' "$d includes the flow (it may reach it only through shell/FlowPort.h)"
done
for d in core engine ui render audio tween ar services; do
  check platform/$d 'platform/desktop/' "platform/$d includes the desktop backend"
done
check platform/core 'platform/(engine|ui|render|audio|tween|ar|services)/' "core depends on nothing above it"
check platform/tween 'platform/(render|audio|ar|services)/' "tween stands on the engine and ui only"

# The arrows between the game's rooms: "from -> to: includes".
rank() {
  case $1 in
    shell) echo 1 ;; gameplay) echo 2 ;; net | ar) echo 3 ;; flow) echo 4 ;; content) echo 5 ;; app) echo 6 ;;
  esac
}
rooms="shell gameplay net ar flow content app"
allowed="gameplay->net gameplay->ar"
upward=0
echo "include arrows between the game's rooms:"
for from in $rooms; do
  [ -d "$from" ] || continue
  for to in $rooms; do
    [ "$from" = "$to" ] && continue
    n=$(grep -rhE "#include\s*\"$to/" "$from" 2>/dev/null | wc -l)
    [ "$n" -gt 0 ] || continue
    mark=""
    if [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
      upward=$((upward + 1))
      mark="  (runs back up)"
      case " $allowed " in
        *" $from->$to "*) ;;
        *) mark="  (runs back up: not allowed)"; fail=1 ;;
      esac
    fi
    echo "  $from -> $to: $n$mark"
  done
done
echo "arrows running back up: $upward (allowed: $allowed)"
[ $fail = 0 ] && echo "layering ok"
exit $fail
