# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
# Installing takes root: run as root, or as a user whom sudo lets in without
# a password prompt.  Anyone else is told in one line what to install.
# shellcheck shell=bash

tw_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # sudo only when it lets this user in without asking: a user it
        # does not let in would be asked for a password and then refused.
        if ! command -v sudo >/dev/null || ! sudo -n true 2>/dev/null; then
            # The whole way: a new root has no package lists, and without
            # them apt-get finds none of these.
            echo "missing packages: as root, run apt-get update &&" \
                "apt-get install --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    # Set through env, after sudo: sudo's env_reset would drop it from
    # sudo's own environment, and debconf would ask on the terminal.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What the client and tidemend need to build and run, and what run.sh runs
# them with: run.sh gives its X servers a cookie through xauth, which xvfb
# only recommends; xdpyinfo (x11-utils) tells it whether a desktop can show
# the client's depth, and where it cannot, the client runs in a nested
# server (Xephyr, xserver-xephyr).  flock, setsid and setpriv come with
# every Debian system (util-linux).
TW_RUN_PACKAGES=(g++ cmake make pkg-config libx11-dev libxext-dev xvfb xauth x11-utils
                 xserver-xephyr)
# What the tests, fuzzers and benchmarks need beyond that.
# ninja-build and lld make the builds of ./test.sh faster; it falls back to
# make and the default linker without them.  git lists the sources that the
# formatting check reads.  gdb gives the stacks a failed test prints of the
# programs it ran (tests/support/FailureReport.h).
TW_TEST_PACKAGES=(binutils gdb clang clang-format libclang-rt-14-dev lld ninja-build libgtest-dev libgmock-dev libbenchmark-dev
                  libssl-dev zlib1g-dev alsa-oss git
                  libxdamage-dev libxfixes-dev libxtst-dev libpng-dev)
