#!/usr/bin/env bash
# Builds the client and runs it in the sample installation, against the
# sample shard (tools/sampleshard) on 127.0.0.1.  With no display, it runs
# under its own Xvfb at depth 16.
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
sample=${TW_SAMPLE_DIR:-build/run/sample}
if [ ! -f "$sample/version.dat" ]; then
    "$build/tools/mkinstall/mkinstall" "$sample"
fi
sample=$(cd "$sample" && pwd)

shard=""
stop_shard() {
    if [ -n "$shard" ]; then
        kill -TERM "$shard" 2>/dev/null || true
        wait "$shard" 2>/dev/null || true
        shard=""
    fi
}
trap stop_shard EXIT

if [ -n "${TW_SERVER:-}" ]; then
    host=${TW_SERVER%:*}
    port=$((10#${TW_SERVER##*:}))
    printf 'LoginServer=%s,%s\n' "$host" "$port" >"$sample/login.cfg"
else
    # The shard picks three free ports (its login server, game server and
    # message service) and writes the login server's and the message
    # service's into "login.cfg"; the client starts once the shard says it
    # is listening.
    rm -f "$sample/sampleshard.out"
    "$build/tools/sampleshard/sampleshard" "$sample" >"$sample/sampleshard.out" 2>&1 &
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

client=("$build/ar_unix/base/twclient")
if [ -n "${TW_RUN_SECONDS:-}" ]; then
    # The client takes SIGTERM as its window's close request and ends with
    # status 0; --preserve-status passes its own status on.  One that has
    # not ended 30 seconds later is killed, and the run fails.
    client=(timeout --preserve-status --kill-after=30 --signal=TERM "$TW_RUN_SECONDS"
        "${client[@]}")
fi
if [ -z "${DISPLAY:-}" ]; then
    # -noreset: the client connects once for each depth it tries, and a
    # server that resets whenever its last client leaves would start over
    # in between.  The screen holds the whole window: 640 x 480 at (10, 10)
    # and a border of 3 pixels round it reach to 656 x 496.
    client=(xvfb-run -a -s "-screen 0 800x600x16 -noreset" "${client[@]}")
fi

cd "$sample"
status=0
"${client[@]}" || status=$?
stop_shard
if [ "$status" -ne 0 ]; then
    echo "run.sh: the client ended with status $status" >&2
fi
exit "$status"
