#!/usr/bin/env bash
# Real matches between separate programs on 127.0.0.1: the roomservice program and headless match bots,
# each with its own data folder and port. A quick-match duel of three rounds (two of them rematches), a
# private room of four over three rounds and one of three over two play to the end at the same time. Every
# device of a match reports the same seed for each round, and each round has exactly one winner: the bots
# agree on who gives a ball away, so the winner is the one the rules leave standing (the duel's loss
# message, the room's elimination). In every round every device saw each other player's figure move, and
# its standings count as many won rounds as were played, line for line the same on every device.
# Usage: matches.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
game="$build/src/app/qentgame"
service="$build/src/app/roomservice"
[ -x "$game" ] && [ -x "$service" ] || { echo "qentgame or roomservice not built"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qent-matches-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; grep -v awake "$f" | tail -15; done; exit 1; }

# The first match of a sed expression in a log, waited for (at most 10 s).
await() {  # file expression
  local found=""
  for _ in $(seq 1 200); do
    found=$(sed -n "$2" "$1")
    [ -n "$found" ] && break
    sleep 0.05
  done
  echo "$found"
}

"$service" --bind 127.0.0.1 --port 0 >"$work/service.log" 2>&1 &
pids+=($!)
port=$(await "$work/service.log" 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p')
[ -n "$port" ] || fail "the room service never listened"

# Local ports for the bots: nine in a row that no UDP socket holds now.
in_use() {
  for f in /proc/net/udp /proc/net/udp6; do [ -r "$f" ] && tail -n +2 "$f"; done |
    while read -r _ local _; do echo $((16#${local##*:})); done
}
ports=()
for _ in $(seq 1 50); do
  base=$((20000 + RANDOM % 30000))
  used=$(in_use)
  ok=1
  for k in $(seq 0 8); do
    if grep -qx "$((base + k))" <<<"$used"; then ok=0; fi
  done
  if [ $ok -eq 1 ]; then
    for k in $(seq 0 8); do ports+=($((base + k))); done
    break
  fi
done
[ "${#ports[@]}" -eq 9 ] || fail "no free ports"

bot() {  # name port match rounds
  mkdir -p "$work/$1"
  "$game" --headless --autoplay --match "$3" --rounds "$4" --port "$2" --service-host 127.0.0.1 \
    --service-port "$port" --data-dir "$work/$1" --frames 12000 >"$work/$1.log" 2>&1 &
  pids+=($!)
}
room_of() {  # owner players rounds port members...
  local owner=$1 players=$2 rounds=$3 at=$4 room
  shift 4
  bot "$owner" "$at" "create:$players" "$rounds"
  room=$(await "$work/$owner.log" 's/^autoplay: room \(.*\)$/\1/p')
  [ -n "$room" ] || fail "$owner reported no room"
  for m in "$@"; do
    at=$((at + 1))
    bot "$m" "$at" "join:$room" "$rounds"
  done
}

bot duel1 "${ports[0]}" quick 3
bot duel2 "${ports[1]}" quick 3
room_of owner 4 3 "${ports[2]}" member1 member2 member3
room_of trio 3 2 "${ports[6]}" trio1 trio2

# Every bot ends by itself; the frame bound is the time limit.
for p in "${pids[@]:1}"; do wait "$p"; done

# One match: every device played every round, the seeds agree, one winner per round; every device saw
# the others' figures move, and the standings, the same on every device, count the rounds played.
check() {  # label rounds devices...
  local label=$1 rounds=$2
  shift 2
  local others=$(($# - 1))
  for d in "$@"; do
    grep -q "^autoplay: match over seed [0-9]* rounds $rounds won [0-9]*$" "$work/$d.log" ||
      fail "$label: $d did not finish its $rounds rounds"
  done
  for r in $(seq 1 "$rounds"); do
    local seeds winners standings
    seeds=$(for d in "$@"; do sed -n "s/^autoplay: round $r seed \([0-9]*\) .*/\1/p" "$work/$d.log"; done | sort -u)
    [ "$(echo "$seeds" | wc -l)" -eq 1 ] && [ -n "$seeds" ] || fail "$label round $r: seeds differ: $seeds"
    winners=$(for d in "$@"; do grep -c "^autoplay: round $r seed [0-9]* won$" "$work/$d.log"; done |
      awk '{ n += $1 } END { print n }')
    [ "$winners" -eq 1 ] || fail "$label round $r: $winners winners"
    for d in "$@"; do
      grep -q "^autoplay: round $r figures moved $others of $others$" "$work/$d.log" ||
        fail "$label round $r: on $d not every other figure moved"
      local counted
      counted=$(sed -n "s/^autoplay: round $r ranking //p" "$work/$d.log" | grep -o '([0-9]*)' | tr -d '()' |
        awk '{ n += $1 } END { print n + 0 }')
      [ "$counted" -eq "$r" ] || fail "$label round $r: the standings on $d count $counted won rounds"
    done
    standings=$(for d in "$@"; do sed -n "s/^autoplay: round $r ranking //p" "$work/$d.log"; done | sort -u)
    [ "$(echo "$standings" | wc -l)" -eq 1 ] || fail "$label round $r: the devices' standings differ: $standings"
  done
  echo "$label: $rounds rounds, one seed and one winner each, figures moving, standings adding up"
}
# --port is for the run only: no bot stored a port.
for d in duel1 duel2 owner member1 member2 member3 trio trio1 trio2; do
  ! grep -q "^P2PPort" "$work/$d/prefs.tsv" 2>/dev/null || fail "$d stored its run's port"
done
check duel 3 duel1 duel2
check room 3 owner member1 member2 member3
check trio 2 trio trio1 trio2
