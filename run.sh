#!/usr/bin/env bash
# Builds the client and runs it in the sample installation, against the
# sample shard (tools/sampleshard) on 127.0.0.1.  With no display, it runs
# under its own Xvfb at depth 16; on a display that cannot show depth 15 or
# 16 (a desktop 24 bits deep), in a nested X server at depth 16 in a window
# of that display.  It writes into build/run (the build, and the sample
# installation in build/run/sample) unless TW_BUILD_DIR and TW_SAMPLE_DIR
# send it elsewhere.  One run at a time uses a sample folder.  Ctrl+C, the
# terminal closing or SIGTERM ask the client to end as its window's close
# does; the shard and the X server run.sh started end with run.sh.
#
#   TW_SERVER=host:port  log in to that login server instead; no shard (a
#                        value without a port is refused)
#   TW_RUN_SECONDS=N     ask the client to end (SIGTERM) after N seconds (a
#                        bounded run without a player, for CI); the run
#                        succeeds only when the client ended with status 0,
#                        then or on its own before
#   TW_BUILD_DIR=DIR     take the programs of that build as they are,
#                        without installing or building (default: build
#                        and use build/run)
#   TW_SAMPLE_DIR=DIR    the sample installation (default: build/run/sample,
#                        made when missing)
#   TW_JOBS=N            parallel build jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")"

# A server without its port would be written as "host,host" and tried as
# such: say so before anything is installed or built.
if [ -n "${TW_SERVER:-}" ]; then
    server_port=${TW_SERVER##*:}
    if [[ $TW_SERVER != *:* || -z ${TW_SERVER%:*} || ! $server_port =~ ^[0-9]{1,5}$ ]] ||
        [ "$((10#$server_port))" -lt 1 ] || [ "$((10#$server_port))" -gt 65535 ]; then
        echo "run.sh: TW_SERVER must be host:port with a port from 1 to 65535" \
            "(for example TW_SERVER=example.org:2593), not '$TW_SERVER'" >&2
        exit 2
    fi
fi

build=${TW_BUILD_DIR:-}
sample=${TW_SAMPLE_DIR:-build/run/sample}

# Whether a folder is there, or can be made, and takes a new file.
writable() {
    local probe
    mkdir -p "$1" 2>/dev/null && probe=$(mktemp -p "$1" .run-sh-XXXXXX 2>/dev/null) &&
        rm -f "$probe"
}
if [ -z "$build" ] && ! writable build/run; then
    echo "run.sh: cannot write its build folder $PWD/build/run (a read-only checkout?);" \
        "build elsewhere and give run.sh that build and a sample folder:" \
        "TW_BUILD_DIR=DIR TW_SAMPLE_DIR=DIR2 ./run.sh (README, \"Running\")" >&2
    exit 1
fi
if ! writable "$sample"; then
    [[ $sample == /* ]] || sample=$PWD/$sample
    echo "run.sh: cannot write the sample folder $sample;" \
        "give it one of your own: TW_SAMPLE_DIR=DIR ./run.sh" >&2
    exit 1
fi
sample=$(cd "$sample" && pwd)

# One run at a time in a sample folder: a second would rewrite "login.cfg"
# and empty the logs of the one running.  The lock is held on descriptor 9,
# which the client and the shard inherit: it goes when the last of them
# ends, however they end.
exec 9>>"$sample/run.lock"
if ! flock -n 9; then
    echo "run.sh: another ./run.sh is running in $sample (or the client or shard" \
        "it started still runs); wait until it ends, or run this one in a sample" \
        "folder of its own: TW_SAMPLE_DIR=DIR ./run.sh; a second client plays beside" \
        "the first when started in that folder (README, \"Running\")" >&2
    exit 1
fi

if [ -z "$build" ]; then
    source tools/deps.sh
    tw_install_missing "${TW_RUN_PACKAGES[@]}"
    build=build/run
    # Only the four programs: the tests, benchmarks and fuzz targets need
    # packages of their own (./test.sh installs them).
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build" -j "${TW_JOBS:-$(nproc)}" --target twclient tidemend mkinstall sampleshard
fi
build=$(cd "$build" && pwd)

# The sample installation: generated data files (a few MB, no real game data)
# made once under the build folder.  Remove it to make it anew.
if [ ! -f "$sample/version.dat" ]; then
    "$build/tools/mkinstall/mkinstall" "$sample"
fi

shard=""
display_server=""
display_files=""
client=""
stop_shard() {
    if [ -n "$shard" ]; then
        kill -TERM "$shard" 2>/dev/null || true
        wait "$shard" 2>/dev/null || true
        shard=""
    fi
}
stop_display_server() {
    if [ -n "$display_server" ]; then
        kill -TERM "$display_server" 2>/dev/null || true
        wait "$display_server" 2>/dev/null || true
        display_server=""
    fi
    if [ -n "$display_files" ]; then
        rm -rf "$display_files"
        display_files=""
    fi
}
stop_all() {
    stop_shard
    stop_display_server
}
trap stop_all EXIT

if [ -n "${TW_SERVER:-}" ]; then
    host=${TW_SERVER%:*}
    port=$((10#${TW_SERVER##*:}))
    printf 'LoginServer=%s,%s\n' "$host" "$port" >"$sample/login.cfg"
else
    # The shard picks three free ports (its login server, game server and
    # message service) and writes the login server's and the message
    # service's into "login.cfg"; the client starts once the shard says it
    # is listening.
    # In a session of its own, so that the terminal's signals reach the
    # client alone: the shard ends on Ctrl+C and on the terminal's closing,
    # and would go before the client's logout reached it.  It ends after
    # the client, or with run.sh when run.sh is killed (the death of its
    # parent).
    rm -f "$sample/sampleshard.out"
    setpriv --pdeathsig TERM setsid "$build/tools/sampleshard/sampleshard" "$sample" \
        >"$sample/sampleshard.out" 2>&1 &
    shard=$!
    for _ in $(seq 100); do
        grep -q "login server on" "$sample/sampleshard.out" 2>/dev/null && break
        if ! kill -0 "$shard" 2>/dev/null; then
            cat "$sample/sampleshard.out" >&2
            echo "run.sh: the sample shard did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    if ! grep -q "login server on" "$sample/sampleshard.out"; then
        echo "run.sh: the sample shard did not start" >&2
        exit 1
    fi
    cat "$sample/sampleshard.out"
fi

# An X server of run.sh's own, started by start_display_server NAME PROGRAM
# ARGUMENTS..., on a display it picks itself (-displayfd), that only the
# holder of its cookie may use; DISPLAY and XAUTHORITY then name it for the
# client.  In a session of its own, so that the terminal's signals reach the
# client alone: an X server ends on Ctrl+C, taking the client's window away
# before the client could leave the world, and takes the terminal's closing
# as a reset that it outlives.  It ends with run.sh, when run.sh is killed
# too (the death of its parent).  -noreset: it stays as it is whenever no
# client is connected.  Its cookie, display number and output lie in the
# folder NAME of the sample folder, which the lock keeps to this run.
start_display_server() {
    local name=$1 program=$2
    shift
    display_files=$sample/$name
    rm -rf "$display_files"
    mkdir -m 700 "$display_files"
    local cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    xauth -q -f "$display_files/auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
    # The file exists before the server starts: the background job opens
    # its end only when it runs, and a read before that would find no file
    # at all.
    : >"$display_files/display"
    setpriv --pdeathsig TERM setsid "$@" -displayfd 3 -auth "$display_files/auth" -noreset \
        -nolisten tcp 3>"$display_files/display" 9>&- </dev/null >"$display_files/log" 2>&1 &
    display_server=$!
    local number=""
    for _ in $(seq 300); do
        number=$(cat "$display_files/display")
        [ -z "$number" ] || break
        if ! kill -0 "$display_server" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    if [ -z "$number" ]; then
        cat "$display_files/log" >&2
        echo "run.sh: $program did not start" >&2
        exit 1
    fi
    xauth -q -f "$display_files/auth" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
    export DISPLAY=":$number" XAUTHORITY="$display_files/auth"
}

# Whether the display can show the client's window: a TrueColor visual of
# depth 15 or 16 on its default screen, which the client asks for.  A
# desktop 24 bits deep, as nearly every one is, has none.  A display that
# does not answer is left to the client, which says so.
display_shows_client() {
    local info
    info=$(xdpyinfo 2>/dev/null) || return 0
    awk '/^default screen number:/ { wanted = $NF }
        /^screen #/ { screen = $2; gsub(/[^0-9]/, "", screen) }
        /^ +class:/ { class = $2 }
        /^ +depth:/ && screen == wanted && class == "TrueColor" && ($2 == 15 || $2 == 16) { found = 1 }
        END { exit !found }' <<<"$info"
}

# The client's window with its border: 640 x 480, or the 800 x 600 that
# "tw.cfg" may ask for, at (10, 10) with 3 pixels round it.
window_reach() {
    awk -F= '{ key = tolower($1); gsub(/[ \t]/, "", key) }
        key == "gameplaywindowsize" { size = $2; gsub(/[ \t\r]/, "", size) }
        END { print (size == "800x600" ? "816 616" : "656 496") }' "$sample/tw.cfg" 2>/dev/null ||
        echo "656 496"
}

if [ -z "${DISPLAY:-}" ]; then
    # An Xvfb that nobody sees.  The screen holds the whole window: 640 x
    # 480 at (10, 10) and a border of 3 pixels round it reach to 656 x 496.
    start_display_server xvfb Xvfb -screen 0 800x600x16
elif ! display_shows_client; then
    # The player's desktop cannot show depth 15 or 16: the client runs in a
    # nested X server at depth 16 in a window of that desktop, sized to the
    # client's window.  Closing that window ends the nested server, which
    # the client takes as its own window's close.  -no-host-grab: Ctrl and
    # Shift together stay the game's, where the nested server would take
    # them to grab the desktop's keyboard and pointer.
    read -r reach_x reach_y <<<"$(window_reach)"
    start_display_server xephyr Xephyr -screen "${reach_x}x${reach_y}x16" -title Tarrowmere \
        -no-host-grab
fi

command=("$build/ar_unix/base/twclient")
if [ -n "${TW_RUN_SECONDS:-}" ]; then
    # The client takes SIGTERM as its window's close request and ends with
    # status 0; --preserve-status passes its own status on.  One that has
    # not ended 30 seconds later is killed, and the run fails.
    command=(timeout --preserve-status --kill-after=30 --signal=TERM "$TW_RUN_SECONDS"
        "${command[@]}")
fi

# From here on Ctrl+C, the terminal closing and a stop by another program
# are the client's close request: it leaves the world as a closed window
# does and ends with status 0, and run.sh waits for it.
ending=0
ask_client_to_end() {
    ending=1
    [ -z "$client" ] || kill -TERM "$client" 2>/dev/null || true
}
trap ask_client_to_end INT HUP TERM

cd "$sample"
"${command[@]}" &
client=$!
[ "$ending" -eq 0 ] || ask_client_to_end
# A signal cuts the wait short: wait again until the client has ended.
while kill -0 "$client" 2>/dev/null; do
    wait "$client" || true
done
status=0
wait "$client" || status=$?
client=""
stop_all
if [ "$status" -ne 0 ]; then
    echo "run.sh: the client ended with status $status" >&2
fi
exit "$status"
