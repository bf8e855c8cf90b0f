#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Options are passed on to the game.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install "${build_packages[@]}"
build release varnock >&2
exec "$root/build/release/varnock" "$@"
