#!/usr/bin/env bash
# Start-up from the command line: a fresh data folder gets the progress file and the language, a second
# start keeps them, bad flags and an unusable data folder fail with a clear message. A healthy start
# prints nothing; --verbose shows the information lines.
set -u
build=$1
game="$build/src/app/qentgame"
[ -x "$game" ] || game=$(find "$build" -name qentgame -type f -perm -u+x | head -1)
[ -x "$game" ] || { echo "qentgame not built under $build"; exit 1; }
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail=0
check() { # description, condition...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}

data="$work/data"
"$game" --headless --frames 10 --data-dir "$data" >"$work/out1" 2>&1
rc=$?
check "first start exits 0" [ $rc -eq 0 ]
check "progress file created" [ -f "$data/BriskLevelData.txt" ]
check "preferences saved" [ -f "$data/prefs.tsv" ]
check "language saved" grep -q "^game_language	s	" "$data/prefs.tsv"
check "a healthy first start prints nothing" [ ! -s "$work/out1" ]
[ -s "$work/out1" ] && head -20 "$work/out1"
"$game" --headless --frames 10 --verbose --data-dir "$work/data-verbose" >"$work/out-verbose" 2>&1
check "a verbose first start exits 0" [ $? -eq 0 ]
order=$(grep -oE '(BriskGlobalConfig|BriskGlobalManager|GlobalGameHelper|GlobalHelper|GlobalMarketHelper) awake' "$work/out-verbose" | tr '\n' ' ')
check "managers woke in order" [ "$order" = "BriskGlobalConfig awake BriskGlobalManager awake GlobalGameHelper awake GlobalHelper awake GlobalMarketHelper awake " ]
cp "$data/prefs.tsv" "$work/prefs-after-first"

# The same in a window, on a virtual display with a (dummy) sound device: a healthy start is quiet there
# too. (Without any sound device the game says so in a warning, and the sound library adds its own lines.)
if [ -e "$build/src/platform/desktop/libqent_desktop.a" ] && command -v xvfb-run >/dev/null; then
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --frames 30 --data-dir "$work/data-window" >"$work/out-window" 2>&1
  check "a window start exits 0" [ $? -eq 0 ]
  check "a healthy window start prints nothing" [ ! -s "$work/out-window" ]
  [ -s "$work/out-window" ] && head -20 "$work/out-window"
else
  echo "skipped: the window start (no desktop backend or no xvfb-run)"
fi

"$game" --headless --frames 10 --data-dir "$data" --lang DE >"$work/out2" 2>&1
check "second start exits 0" [ $? -eq 0 ]
check "a healthy second start prints nothing" [ ! -s "$work/out2" ]
check "second start keeps the progress file" [ -f "$data/BriskLevelData.txt" ]
check "the chosen language is kept" grep -q "^game_language	s	DE$" "$data/prefs.tsv"

"$game" --headless --frames 3 --data-dir "$data" >/dev/null 2>&1
check "a third start keeps the language" grep -q "^game_language	s	DE$" "$data/prefs.tsv"

# An unusable data folder: a file in the way, and a folder without write permission.
touch "$work/blocker"
"$game" --headless --frames 1 --data-dir "$work/blocker/data" >"$work/out3" 2>&1
rc=$?
check "data folder under a file fails" [ $rc -ne 0 ]
check "the message names the folder and the flag" bash -c "grep -q 'blocker/data' '$work/out3' && grep -q -- '--data-dir' '$work/out3' && [ \$(wc -l < '$work/out3') -eq 1 ]"
# Nobody may make folders in /proc, not even root.
"$game" --headless --frames 1 --data-dir /proc/qentgame-e2e >"$work/out5" 2>&1
rc=$?
check "unwritable data folder fails" [ $rc -ne 0 ]
check "unwritable message names the folder and the flag" bash -c "grep -q '/proc/qentgame-e2e' '$work/out5' && grep -q -- '--data-dir' '$work/out5'"
if [ "$(id -u)" -ne 0 ]; then
  mkdir "$work/locked" && chmod 500 "$work/locked"
  "$game" --headless --frames 1 --data-dir "$work/locked" >"$work/out4" 2>&1
  rc=$?
  check "read-only data folder fails" [ $rc -ne 0 ]
  check "read-only message names the folder" grep -q "locked.*--data-dir" "$work/out4"
fi

# Bad flag values.
for args in "--frames -3" "--frames x" "--fixed-dt 0" "--lang XX" "--platform windows" "--service-port 70000" \
            "--seed 1.5" "--scene NoSuchScene" "--bogus" "--data-dir"; do
  # shellcheck disable=SC2086
  "$game" --headless $args --data-dir "$work/flags" >"$work/outf" 2>&1
  rc=$?
  check "rejects $args" bash -c "[ $rc -ne 0 ] && grep -q 'qentgame:' '$work/outf'"
done
"$game" --headless --frames 2 --fixed-dt 0.05 --platform android --service-host localhost --service-port 40000 \
        --seed 7 --scene IntroScene --data-dir "$work/flags" >/dev/null 2>&1
check "accepts every flag" [ $? -eq 0 ]
exit $fail
