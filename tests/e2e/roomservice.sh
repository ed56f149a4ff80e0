#!/usr/bin/env bash
# The roomservice program on 127.0.0.1: junk of every kind, then real device conversations, then a clean stop
# with its counters, and the salt never printed.  Usage: roomservice.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
program="$build/src/app/roomservice"
tests="$build/tests/test_roomservice"
if [ ! -x "$program" ] || [ ! -x "$tests" ]; then
  echo "roomservice or test_roomservice not built: skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
salt="E2eSalt4321"
printf 'service_host=127.0.0.1\nmessage_salt=%s\n' "$salt" >"$work/qent.conf"

"$program" --bind 127.0.0.1 --port 0 --salt-file "$work/qent.conf" --stats >"$work/out" 2>&1 &
pid=$!
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/out")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "no listening line"; cat "$work/out"; exit 1; }

# Junk from one address: short, long, invalid UTF-8, unsigned, huge numbers, missing fields.
send() { printf '%b' "$1" >"/dev/udp/127.0.0.1/$port"; }
long=$(head -c 1500 /dev/zero | tr '\0' 'x')
for _ in $(seq 1 20); do
  send "0"
  send "000"
  send "$long"
  send '\xff\xfe\xfd'
  send '\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac'
  send "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa1230&127.0.0.1&99999999999999999999999&000"
  send "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa1230&127.0.0.1"
  send "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa1230&127.0.0.1&5000&000"
done
kill -0 $pid || { echo "roomservice died on junk"; cat "$work/out"; exit 1; }

QENT_LIVE_ROOMSERVICE_PORT=$port QENT_LIVE_SALT_FILE="$work/qent.conf" \
  "$tests" --gtest_filter='LiveService.*' --gtest_brief=1 || { cat "$work/out"; exit 1; }

kill -TERM $pid
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
if kill -0 $pid 2>/dev/null; then echo "roomservice did not stop on SIGTERM"; exit 1; fi
wait $pid
rc=$?
[ $rc -eq 0 ] || { echo "exit code $rc"; cat "$work/out"; exit 1; }

fail=0
grep -q 'stats .*matches_formed=1' "$work/out" || { echo "no match counted"; fail=1; }
grep -q 'stats .*rooms_created=1' "$work/out" || { echo "no room counted"; fail=1; }
grep -qE 'stats .*dropped_(size|malformed|rate)=[1-9]' "$work/out" || { echo "junk not counted"; fail=1; }
if grep -q "$salt" "$work/out"; then echo "the salt was printed"; fail=1; fi
[ $fail = 0 ] || { cat "$work/out"; exit 1; }
echo "roomservice e2e ok"
