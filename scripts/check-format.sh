#!/usr/bin/env bash
# Every C++ source in the repository is formatted as .clang-format says, and
# every shell script passes shellcheck (.shellcheckrc). Prints what it would
# change or what is wrong, and fails if anything; nothing is rewritten.
# (To reformat: git ls-files '*.cpp' '*.h' | xargs clang-format -i)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} sources formatted"
# Shell scripts: by name, or by their first line (a sourced file names its
# shell in a directive to the checker there).
mapfile -t scripts < <(git ls-files | while read -r file; do
    case $file in
    *.sh | .ci/run) echo "$file" ;;
    *) if [ -f "$file" ] && head -n 1 "$file" | grep -q '^#!.*\(bash\|/sh\)'; then echo "$file"; fi ;;
    esac
done)
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
