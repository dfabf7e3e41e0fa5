#!/usr/bin/env bash
# Builds Velloria with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
#   ./test.sh [ctest arguments]      for example: ./test.sh -R playlist
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/tools/install-deps.sh" --test
# The formatting check runs first and is reported again at the end, so the tests still run.
format_ok=1
"$here/tools/check-format.sh" || format_ok=0
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORIA_SANITIZE=ON \
    -DVELLORIA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$here/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
if ((!format_ok)); then
    echo "The tests pass, but some files drift from .clang-format (listed at the top)." >&2
    exit 1
fi
