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
(cd "$here/build" && ctest --output-on-failure -j "$jobs" --timeout 600)

if [ "${QENT_QUICK:-0}" != 1 ]; then
  echo "== sanitizer build (address, undefined)"
  bash "$here/scripts/build.sh" "$here/build-asan" -DQENT_SANITIZE=address,undefined -DQENT_BENCH=OFF \
       "-DQENT_ONLY=platform/core;platform/engine;net/protocol;roomservice"
  (cd "$here/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 600)

  if command -v clang++ >/dev/null; then
    echo "== fuzzing"
    CC=clang CXX=clang++ bash "$here/scripts/build.sh" "$here/build-fuzz" -DQENT_FUZZ=ON -DQENT_TESTS=OFF \
       -DQENT_BENCH=OFF "-DQENT_ONLY=platform/core;platform/engine;net/protocol;roomservice" \
       "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined"
    bash "$here/scripts/fuzz.sh" "$here/build-fuzz" "${QENT_FUZZ_SECONDS:-20}"
  fi
fi
