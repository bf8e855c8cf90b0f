#!/usr/bin/env bash
# Formats every C++ file in place; with --check, only reports those that are not formatted.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install clang-format-19
mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run --Werror)
cd "$root"
find src tests tools cmake \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -P "$(nproc)" -n 50 clang-format-19 "${mode[@]}"
