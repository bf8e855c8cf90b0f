#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Options are passed on to ctest (-R NAME picks tests).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install "${build_packages[@]}" xvfb xauth xdotool x11-apps
build release
ctest --test-dir "$root/build/release" -j "${JOBS:-$(nproc)}" --output-on-failure "$@"
