#!/usr/bin/env bash
# README's commands on a machine that has never seen the project: makes a
# minimal Debian root (mmdebstrap, variant minbase: the essential and
# required packages and apt), names the machine in its hosts file as a
# Debian installer does (127.0.1.1), copies this checkout in (a clone of its
# commit with the uncommitted changes on top, no build folders) and runs, as
# root and with no DISPLAY, ./run.sh bounded by TW_RUN_SECONDS, or with
# --test ./test.sh.  ./run.sh passes when it ends with status 0 and the
# client's report shows the main loop's start and end.
#
# The packages are installed first, by tools/deps.sh as run.sh and test.sh
# call it, on the host's network.  The script then runs in a network of its
# own that has only loopback: X servers are found by names that belong to
# a network, so an Xvfb in the root cannot take a display number that the
# host's tests use, nor they one of its.  The time of each step is printed.
#
#   tools/fresh-root.sh [--test] [--keep] [DIR]
#
#   DIR     the folder to make the root in, empty or new (default: a new one
#           in /var/tmp); removed at the end unless --keep is given
#   --test  ./test.sh instead of ./run.sh (TW_JOBS, TW_FUZZ_SECONDS and
#           TW_UNITY pass on)
#   --keep  leave the root in place (its mounts are undone all the same)
#
#   TW_FRESH_SUITE=bookworm  the Debian release
#   TW_FRESH_MIRROR=URL      the mirror (default: mmdebstrap's)
#   TW_RUN_SECONDS=10        the client's time under ./run.sh
#
# Needs root, mmdebstrap (apt-get install mmdebstrap), unshare and ip, and a
# Debian mirror.  It is run by hand; CI runs the cheaper check of
# tools/run-packages.sh (README, "Running").
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

mode=run
keep=0
dir=""
for arg in "$@"; do
    case $arg in
        --test) mode="test" ;;
        --keep) keep=1 ;;
        -*)
            echo "usage: tools/fresh-root.sh [--test] [--keep] [DIR]" >&2
            exit 2
            ;;
        *) dir=$arg ;;
    esac
done

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-root: run it as root: it makes a Debian root and mounts into it" >&2
    exit 1
fi
for tool in mmdebstrap unshare ip hostname chroot git; do
    command -v "$tool" >/dev/null || {
        echo "fresh-root: $tool is missing (apt-get install mmdebstrap util-linux iproute2 hostname git)" >&2
        exit 1
    }
done

if [ -z "$dir" ]; then
    dir=$(mktemp -d /var/tmp/tw-fresh.XXXXXX)
else
    mkdir -p "$dir"
    if [ -n "$(ls -A "$dir")" ]; then
        echo "fresh-root: $dir is not empty" >&2
        exit 1
    fi
fi
dir=$(realpath "$dir")
root=$dir/root
machine=fresh-root
project=/root/tarrowmere
suite=${TW_FRESH_SUITE:-bookworm}
# The environment of a root login: nothing of the caller's, no DISPLAY.
login_env=(env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)

# What is mounted into the root, in order; undone in reverse at the end,
# however the script ends.
mounted=()
step_names=()
step_seconds=()
cleanup() {
    local status=$?
    set +e
    print_times
    # A process still running in the root (a server a failed run left)
    # would keep its mounts busy.  Each is one of ours: nothing else runs
    # there.
    local proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -KILL "${proc#/proc/}" 2>/dev/null
    done
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" ||
            echo "fresh-root: could not unmount ${mounted[i]}" >&2
    done
    if awk -v root="$root" '$5 == root || index($5, root "/") == 1 { found = 1 } END { exit !found }' \
        /proc/self/mountinfo; then
        echo "fresh-root: something is still mounted in $root: it stays" >&2
    elif [ "$keep" -eq 1 ]; then
        echo "fresh-root: the root stays in $root"
    else
        rm -rf --one-file-system "$dir"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# step NAME COMMAND...: runs the command and notes its wall time.
step() {
    local name=$1
    shift
    echo "== fresh-root: $name"
    local start=$SECONDS
    "$@"
    step_names+=("$name")
    step_seconds+=($((SECONDS - start)))
    echo "== fresh-root: $name: $((SECONDS - start)) s"
}

print_times() {
    [ ${#step_names[@]} -gt 0 ] || return 0
    echo "== fresh-root: wall time of each step"
    local i
    for i in "${!step_names[@]}"; do
        printf '%6d s  %s\n' "${step_seconds[$i]}" "${step_names[$i]}"
    done
}

# Runs a command in the root as root logs in there: on the host's network,
# for the installation.
in_root() {
    chroot "$root" "${login_env[@]}" "$@"
}

# Runs a command in the root on a network of its own (loopback only) under
# the machine's own name.
in_root_alone() {
    unshare --net --uts -- bash -c 'ip link set lo up && hostname "$1" && shift && exec chroot "$@"' \
        in_root_alone "$machine" "$root" "${login_env[@]}" "$@"
}

make_root() {
    mmdebstrap --variant=minbase "$suite" "$root" ${TW_FRESH_MIRROR:+"$TW_FRESH_MIRROR"}
    # What the installer writes: the machine's name, and that name on
    # 127.0.1.1 beside localhost.
    echo "$machine" >"$root/etc/hostname"
    printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n\n' "$machine" >"$root/etc/hosts"
    printf '::1\tlocalhost ip6-localhost ip6-loopback\nff02::1\tip6-allnodes\nff02::2\tip6-allrouters\n' \
        >>"$root/etc/hosts"
    local m
    for m in proc sys dev dev/pts dev/shm; do
        mkdir -p "$root/$m"
        mount --bind "/$m" "$root/$m"
        mounted+=("$root/$m")
    done
}

# A clone of the checkout's commit, as a newcomer's clone is, with the
# checkout's uncommitted changes on top (staged, so that git lists new
# files too); build folders and other ignored files stay out.
copy_checkout() {
    local dest=$root$project
    git clone --quiet --depth 1 "file://$checkout" "$dest"
    local file
    git -C "$checkout" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            if [ -e "$checkout/$file" ] || [ -L "$checkout/$file" ]; then
                printf '%s\0' "$file"
            else
                rm -f "$dest/$file"
            fi
        done | tar -C "$checkout" --null -T - -cf - | tar -C "$dest" -xf -
    git -C "$dest" add -A
}

install_packages() {
    local lists='"${TW_RUN_PACKAGES[@]}"'
    [ "$mode" = test ] && lists+=' "${TW_TEST_PACKAGES[@]}"'
    in_root bash -c "cd $project && source tools/deps.sh && tw_install_missing $lists"
}

# ./run.sh as README gives it; the build ends when the sample shard is up
# (run.sh starts it once the programs are built and the sample made).
run_newcomer() {
    local out=$dir/built-at
    local start=$SECONDS
    set +o pipefail
    in_root_alone bash -c "cd $project &&
        TW_RUN_SECONDS=${TW_RUN_SECONDS:-10} TW_JOBS=${TW_JOBS:-} ./run.sh" 2>&1 |
        while IFS= read -r line; do
            printf '%s\n' "$line"
            if [[ $line == "sampleshard: login server on"* ]]; then echo "$SECONDS" >"$out"; fi
        done
    local status=${PIPESTATUS[0]}
    set -o pipefail
    local log=$root$project/build/run/sample/TWReport0.log
    if [ "$status" -ne 0 ]; then
        echo "fresh-root: ./run.sh ended with status $status"
        return 1
    fi
    if ! grep -q "Main Program Loop. Start." "$log" || ! grep -q "Main Program Loop. End." "$log"; then
        echo "fresh-root: the client's report lacks the main loop's start or end ($log)"
        return 1
    fi
    local built
    built=$(cat "$out")
    run_parts=("$((built - start))" "$((SECONDS - built))")
}

run_tests() {
    in_root_alone bash -c "cd $project &&
        TW_JOBS=${TW_JOBS:-} TW_FUZZ_SECONDS=${TW_FUZZ_SECONDS:-} TW_UNITY=${TW_UNITY:-} ./test.sh"
}

step "making the root ($suite, minbase)" make_root
step "copying the checkout" copy_checkout
step "installing the packages" install_packages
if [ "$mode" = run ]; then
    run_parts=()
    step "./run.sh" run_newcomer
    step_names+=("  of which building the programs and the sample" "  of which the client's run")
    step_seconds+=("${run_parts[@]}")
else
    step "./test.sh" run_tests
fi

echo "fresh-root: ./$mode.sh passed in a new $suite root"
