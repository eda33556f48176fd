#!/usr/bin/env bash
# Clean-build cost: configures a fresh build folder, builds everything with the
# compiler cache off and prints the CPU seconds (user + system of every
# compiler, linker and generator run) per 1000 lines of C++ (.cpp and .h under
# src, tools and tests). Usage: bench/build_time.sh [jobs] (default 3).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${1:-3}"
BUILD_DIR="$(mktemp -d "${TMPDIR:-/tmp}/orbek-build-time.XXXXXX")"
trap 'rm -rf "$BUILD_DIR"' EXIT
export CCACHE_DISABLE=1

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
/usr/bin/time -f "%e %U %S" -o "$BUILD_DIR/time.txt" \
  cmake --build "$BUILD_DIR" --parallel "$JOBS" >/dev/null
read -r WALL USER_S SYS_S <"$BUILD_DIR/time.txt"
LINES="$(find "$ROOT/src" "$ROOT/tools" "$ROOT/tests" -type f \( -name '*.cpp' -o -name '*.h' \) \
  -print0 | xargs -0 cat | wc -l)"
awk -v u="$USER_S" -v s="$SYS_S" -v w="$WALL" -v l="$LINES" -v j="$JOBS" 'BEGIN {
  cpu = u + s
  printf "lines of C++:              %d\n", l
  printf "clean build CPU seconds:   %.1f (user %.1f, system %.1f)\n", cpu, u, s
  printf "wall seconds (%d jobs):     %.1f\n", j, w
  printf "CPU seconds per 1000 lines: %.2f\n", cpu / (l / 1000)
}'
