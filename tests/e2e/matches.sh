#!/usr/bin/env bash
# Real matches between separate programs on 127.0.0.1: the roomservice program and headless match bots,
# each with its own fresh data folder and port. A quick-match duel of ten rounds (nine of them rematches,
# past the rating pop-up that a sixth play brings), a private room of four playing three rounds and one of
# three playing two go to the end at the same time. Every device of a match reports the same seed for each
# round, and each round has exactly one winner: the bots agree on who gives a ball away, so the winner is
# the one the rules leave standing (the duel's loss message, the room's elimination). In every round every
# device saw each other player's figure move, and its standings count as many won rounds as were played,
# line for line the same on every device. A bot that cannot play what it was asked (a room that does not
# exist, frames that run out) says so and exits with status 4.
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

# Local ports for the bots: eleven in a row that no UDP socket holds now.
in_use() {
  for f in /proc/net/udp /proc/net/udp6; do [ -r "$f" ] && tail -n +2 "$f"; done |
    while read -r _ local _; do echo $((16#${local##*:})); done
}
ports=()
for _ in $(seq 1 50); do
  base=$((20000 + RANDOM % 30000))
  used=$(in_use)
  ok=1
  for k in $(seq 0 10); do
    if grep -qx "$((base + k))" <<<"$used"; then ok=0; fi
  done
  if [ $ok -eq 1 ]; then
    for k in $(seq 0 10); do ports+=($((base + k))); done
    break
  fi
done
[ "${#ports[@]}" -eq 11 ] || fail "no free ports"

# --frames bounds each run (bots run 240 frames a second of wall clock): ten rounds take about 7,000
# frames, three about 3,000.
declare -A rounds rc
bot() {  # name port match rounds frames
  mkdir -p "$work/$1"
  rounds[$1]=$4
  "$game" --headless --autoplay --match "$3" --rounds "$4" --port "$2" --service-host 127.0.0.1 \
    --service-port "$port" --data-dir "$work/$1" --frames "$5" >"$work/$1.log" 2>&1 &
  pids+=($!)
  names+=("$1")
}
names=()
room_of() {  # owner players rounds frames port members...: a room and the members that join it by its id
  local owner=$1 players=$2 want=$3 frames=$4 at=$5 room
  shift 5
  bot "$owner" "$at" "create:$players" "$want" "$frames"
  room=$(await "$work/$owner.log" 's/^autoplay: room \(.*\)$/\1/p')
  [ -n "$room" ] || fail "$owner reported no room"
  for m in "$@"; do
    at=$((at + 1))
    bot "$m" "$at" "join:$room" "$want" "$frames"
  done
}

bot duel1 "${ports[0]}" quick 10 16000
bot duel2 "${ports[1]}" quick 10 16000
room_of owner 4 3 12000 "${ports[2]}" member1 member2 member3
room_of trio 3 2 12000 "${ports[8]}" trio1 trio2
# Two that cannot do what they are asked: a room nobody made, and too few frames for one round.
bot stray "${ports[6]}" "join:NOROOM" 1 12000
bot hasty "${ports[7]}" create:2 3 300

# Every bot ends by itself; the frame bound is the time limit.
for i in "${!names[@]}"; do
  wait "${pids[$((i + 1))]}"
  rc[${names[$i]}]=$?
done

[ "${rc[stray]}" -eq 4 ] || fail "a bot that joined no room exited with ${rc[stray]}, not 4"
grep -q "^autoplay: match failed: no match started$" "$work/stray.log" || fail "the stray bot did not say why"
[ "${rc[hasty]}" -eq 4 ] || fail "a bot whose frames ran out exited with ${rc[hasty]}, not 4"
grep -q "^autoplay: match failed: the run ended after 0 of 3 rounds$" "$work/hasty.log" ||
  fail "the hasty bot did not say how far it got"
echo "failures: a join to no room and a run out of frames exit with 4 and say why"

# One match: every device played every round and exited 0, the seeds agree, one winner per round; every
# device saw the others' figures move, and the standings, the same on every device, count the rounds played.
check() {  # label devices...
  local label=$1
  shift
  local want=${rounds[$1]} others=$(($# - 1))
  for d in "$@"; do
    [ "${rc[$d]}" -eq 0 ] || fail "$label: $d exited with ${rc[$d]}"
    grep -q "^autoplay: match over seed [0-9]* rounds $want won [0-9]*$" "$work/$d.log" ||
      fail "$label: $d did not finish its $want rounds"
  done
  for r in $(seq 1 "$want"); do
    local seeds winners standings counted
    seeds=$(for d in "$@"; do sed -n "s/^autoplay: round $r seed \([0-9]*\) .*/\1/p" "$work/$d.log"; done | sort -u)
    [ "$(echo "$seeds" | wc -l)" -eq 1 ] && [ -n "$seeds" ] || fail "$label round $r: seeds differ: $seeds"
    winners=$(for d in "$@"; do grep -c "^autoplay: round $r seed [0-9]* won$" "$work/$d.log"; done |
      awk '{ n += $1 } END { print n }')
    [ "$winners" -eq 1 ] || fail "$label round $r: $winners winners"
    for d in "$@"; do
      grep -q "^autoplay: round $r figures moved $others of $others$" "$work/$d.log" ||
        fail "$label round $r: on $d not every other figure moved"
      counted=$(sed -n "s/^autoplay: round $r ranking //p" "$work/$d.log" | grep -o '([0-9]*)' | tr -d '()' |
        awk '{ n += $1 } END { print n + 0 }')
      [ "$counted" -eq "$r" ] || fail "$label round $r: the standings on $d count $counted won rounds"
    done
    standings=$(for d in "$@"; do sed -n "s/^autoplay: round $r ranking //p" "$work/$d.log"; done | sort -u)
    [ "$(echo "$standings" | wc -l)" -eq 1 ] || fail "$label round $r: the devices' standings differ: $standings"
  done
  echo "$label: $want rounds, one seed and one winner each, figures moving, standings adding up"
}
# --port is for the run only: no bot stored a port.
for d in "${names[@]}"; do
  ! grep -q "^P2PPort" "$work/$d/prefs.tsv" 2>/dev/null || fail "$d stored its run's port"
done
check duel duel1 duel2
check room owner member1 member2 member3
check trio trio trio1 trio2
