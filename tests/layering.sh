#!/usr/bin/env bash
# Checks the dependency direction of the source folders by their includes.
set -u
root=${1:-.}
cd "$root/src" || exit 2
fail=0
check() { # folder, forbidden include pattern, reason
  local hits
  hits=$(grep -rnE "#include\s*[<\"]($2)" $1 2>/dev/null)
  if [ -n "$hits" ]; then echo "layering: $3"; echo "$hits"; fail=1; fi
}
check platform 'shell/|gameplay/|ar/|net/|content/|roomservice/|app/' "platform code includes game code"
for d in shell gameplay ar net content roomservice; do
  check $d 'SDL|GL/|platform/desktop/' "$d includes the desktop backend, SDL or GL"
done
above_core='platform/(engine|render|audio|ui|tween|ar|services|desktop)/'
check net/protocol "shell/|gameplay/|ar/|content/|roomservice/|net/[A-Z]|$above_core" "the wire format depends only on core"
check roomservice "shell/|gameplay/|ar/|content/|net/[A-Z]|$above_core" "the room service depends only on the protocol and core"
for d in shell gameplay ar net; do
  check $d 'content/' "$d includes content (content sits above the game code)"
done
for d in core engine ui render audio tween ar services; do
  check platform/$d 'platform/desktop/' "platform/$d includes the desktop backend"
done
check platform/core 'platform/(engine|ui|render|audio|tween|ar|services)/' "core depends on nothing above it"
check platform/tween 'platform/(render|audio|ar|services)/' "tween stands on the engine and ui only"
[ $fail = 0 ] && echo "layering ok"
exit $fail
