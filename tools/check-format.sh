#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format 14 makes of it under .clang-format,
# and names each such file with the command that fixes it.
#   tools/check-format.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
format=clang-format-14
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format not found (tools/install-deps.sh --test installs it)" >&2
    exit 2
fi

drifted=()
while IFS= read -r -d '' file; do
    if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        drifted+=("$file")
    fi
done < <(git ls-files -z -- '*.c' '*.cpp' '*.h' '*.hpp')

if ((${#drifted[@]} > 0)); then
    echo "These files are not formatted as .clang-format asks:" >&2
    printf '  %s\n' "${drifted[@]}" >&2
    echo "Fix them with:" >&2
    echo "  $format -i ${drifted[*]}" >&2
    exit 1
fi
