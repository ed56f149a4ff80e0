#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, builds, runs every test, then the unit tests
# of a Release build with GCC, the sanitizer builds of the game and network tests and a short
# fuzzing pass. The last line sums up each ctest pass.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
bash "$here/scripts/deps.sh"

echo "== build"
bash "$here/scripts/build.sh" "$here/build"
summary=""
run_ctest() { # build dir, label, extra ctest args...: runs the tests, adds the pass to the summary
  local dir=$1 label=$2 total skipped
  shift 2
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600 "$@") | tee "$dir/ctest.log"
  total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$dir/ctest.log" | tail -1)
  skipped=$(grep -c '(Skipped)$' "$dir/ctest.log" || true)
  summary+="${summary:+; }$label$(( ${total:-0} - ${skipped:-0} )) passed, 0 failed, ${skipped:-0} skipped"
}

echo "== tests"
run_ctest "$here/build" ""

if [ "${QENT_QUICK:-0}" != 1 ]; then
  # Full optimisation with GCC: the golden level tests then guard the generated levels there too.
  echo "== Release build (gcc), unit tests"
  CC=gcc CXX=g++ bash "$here/scripts/build.sh" "$here/build-release" -DCMAKE_BUILD_TYPE=Release -DQENT_BENCH=OFF
  run_ctest "$here/build-release" "release: " -LE e2e

  # Everything but the window, for the sanitizer passes ("game" is shell, gameplay, ar, net and flow).
  game_folders="platform/core;platform/engine;platform/render;platform/audio;platform/ui;platform/tween"
  game_folders+=";platform/ar;platform/services;platform/runtime;net/protocol;roomservice;game;content"

  echo "== sanitizer build (address, undefined)"
  bash "$here/scripts/build.sh" "$here/build-asan" -DQENT_SANITIZE=address,undefined -DQENT_BENCH=OFF \
       -DQENT_DESKTOP=OFF "-DQENT_ONLY=$game_folders"
  run_ctest "$here/build-asan" "sanitizer: "

  echo "== sanitizer build (thread) of the network tests"
  cmake -S "$here" -B "$here/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQENT_SANITIZE=thread \
        -DQENT_BENCH=OFF -DQENT_DESKTOP=OFF "-DQENT_ONLY=$game_folders" >/dev/null
  cmake --build "$here/build-tsan" -j "$jobs" --target test_net test_roomservice
  TSAN_OPTIONS=halt_on_error=1 "$here/build-tsan/tests/test_net"
  TSAN_OPTIONS=halt_on_error=1 "$here/build-tsan/tests/test_roomservice"

  if command -v clang++ >/dev/null; then
    echo "== fuzzing"
    CC=clang CXX=clang++ bash "$here/scripts/build.sh" "$here/build-fuzz" -DQENT_FUZZ=ON -DQENT_TESTS=OFF \
       -DQENT_BENCH=OFF "-DQENT_ONLY=platform/core;platform/engine;net/protocol;roomservice" \
       "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined"
    bash "$here/scripts/fuzz.sh" "$here/build-fuzz" "${QENT_FUZZ_SECONDS:-20}"
  fi
fi

echo "== done"
echo "tests: $summary"
