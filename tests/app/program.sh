#!/usr/bin/env bash
# Starts the game's own executable, the first argument, as a user would, which needs a display; and the driver, the
# second, which needs none.
set -euo pipefail
game=$1
drive=$2
folder=$(mktemp -d)
running=
trap '[ -z "$running" ] || kill -KILL "$running"; rm -rf "$folder"' EXIT
export XDG_DATA_HOME=$folder ALSOFT_DRIVERS=none
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

fail() {
    echo "$*" >&2
    exit 1
}

# refuses TEXT COMMAND...: the command fails with one line, which contains the text.
refuses() {
    local said
    ! said=$("${@:2}" 2>&1) || fail "${*:2} did not fail"
    [[ $said == *"$1"* && $said != *$'\n'* ]] || fail "${*:2} said: $said"
}

[[ $("$game" --help) == *--data-dir* ]] || fail "--help does not explain the options"
refuses 'unknown option "--seed"' "$game" --seed 1
refuses '--size needs WxH' "$game" --size large
refuses 'HTTPS' "$game" --liveops-url http://example.test
refuses 'is missing' "$game" --content-overlay "$folder/nothing"
refuses 'no display' env -u DISPLAY "$game"

# A file of remote values one byte longer than the publisher's kit reads is refused as the option, before the game
# starts without the kit. Error lines: the file's, then the option's.
printf '{"x": "%s"}' "$(head -c $(((4 << 20) - 8)) /dev/zero | tr '\0' a)" >"$folder/long.json"
! said=$(timeout 20 "$game" --size 180x370 --default-response "$folder/long.json" 2>&1) ||
    fail "a --default-response longer than it is read with was taken"
[[ $said == *"more than the 4194304"*"--default-response needs FILE"* ]] || fail "--default-response said: $said"

# The driver needs none to take a picture: one of the right size, with something on it.
picture=$folder/frame.png
printf 'wait 2\nshot %s\n' "$picture" | env -u DISPLAY "$drive" --data-dir "$folder/drive" --size 180x370 >/dev/null ||
    fail "the driver could not take a picture without a display"
[ "$(od -An -tx1 -j12 -N12 "$picture" | tr -d ' \n')" = 49484452000000b400000172 ] || fail "the picture is no 180x370 PNG"
[ "$(stat -c %s "$picture")" -gt 8000 ] || fail "the picture is blank"

# At this mission the start-up ends by saving a first bounty, and only a full save writes the rating.
saves=$folder/varnock/preferences.json
mkdir -p "$folder/varnock"
for signal in INT TERM; do
    echo '{"player_data": "{\"currentLevelIndex\": 40}"}' >"$saves"
    # A shell starts its background jobs deaf to SIGINT.
    env --default-signal=INT "$game" --size 180x370 &
    running=$!
    until grep -qs bounty_data "$saves"; do
        kill -0 "$running" || fail "the game ended by itself"
        sleep 0.1
    done
    refuses 'another copy' "$game"
    kill "-$signal" "$running"
    wait "$running" || fail "SIG$signal gave the status $?"
    running=
    grep -q rating_data "$saves" || fail "SIG$signal did not save the game"
done
