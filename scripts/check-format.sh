#!/usr/bin/env bash
# Every C++ source in the repository is formatted as .clang-format says.
# Prints what it would change and fails if anything; nothing is rewritten.
# (To reformat: git ls-files '*.cpp' '*.h' | xargs clang-format -i)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} sources formatted"
