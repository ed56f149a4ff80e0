#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, builds, runs every test,
# then the sanitizer build of the parsing and network tests and a short fuzzing pass.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
bash "$here/scripts/deps.sh"

echo "== build"
bash "$here/scripts/build.sh" "$here/build"
echo "== tests"
(cd "$here/build" && ctest --output-on-failure -j "$jobs" --timeout 600) | tee "$here/build/ctest.log"
total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$here/build/ctest.log" | tail -1)
skipped=$(grep -c '(Skipped)$' "$here/build/ctest.log" || true)

if [ "${QENT_QUICK:-0}" != 1 ]; then
  # Everything but the window, for the sanitizer passes.
  game_folders="platform/core;platform/engine;platform/render;platform/audio;platform/ui;platform/tween"
  game_folders+=";platform/ar;platform/services;platform/runtime;net/protocol;roomservice;shell;gameplay;ar;net;content"

  echo "== sanitizer build (address, undefined)"
  bash "$here/scripts/build.sh" "$here/build-asan" -DQENT_SANITIZE=address,undefined -DQENT_BENCH=OFF \
       -DQENT_DESKTOP=OFF "-DQENT_ONLY=$game_folders"
  (cd "$here/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 600)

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
echo "tests: $(( ${total:-0} - ${skipped:-0} )) passed, 0 failed, ${skipped:-0} skipped"
