#!/usr/bin/env bash
# Builds and runs every test: first a check that the sources keep the
# layout of .clang-format and one that no name at namespace scope repeats
# within a target (tools/namecheck), then README's first command as a
# newcomer runs it (./run.sh with its own default build, file by file,
# bounded in time under its own Xvfb, with only the commands of the
# packages it installs) and a check that its build read nothing of another
# package (tools/run-packages.sh), then a Debug build with AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), a Release build (gcc) that links
# the product ./run.sh's build compiled, a ThreadSanitizer build (gcc) of
# only the tests that run the client's threads (the cursor thread on a
# real window, the mail store fed by a thread; target thread_tests), and
# the libFuzzer targets (a clang build of only them, one program, and the
# libraries they link, sanitizers on), fuzzed side by side within one time
# budget for all of them.  The layer check
# (tools/layercheck) runs as a test of each full build.  Each stage's wall
# time is printed when it ends and again at the end.
# Exits non-zero on any failure.
#
#   TW_FUZZ_SECONDS  fuzzing seconds for all targets together, split evenly
#                    between them (default 300; 0 skips fuzzing)
#   TW_JOBS          parallel build, test and fuzzing jobs (default: all
#                    cores)
#   TW_UNITY         ON (default) compiles the sources in batches; OFF file
#                    by file
#   TW_FUZZ_UPDATE_CORPUS
#                    1: what fuzzing finds replaces the found inputs of the
#                    committed corpus (tests/fuzz/corpus), to be committed;
#                    otherwise it is kept under build/fuzz/corpus
#
# The run leaves the checkout as it found it: `git status --porcelain` and
# the contents that differ from the commit must end as they began (with
# TW_FUZZ_UPDATE_CORPUS=1, but for tests/fuzz/corpus).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
tw_install_missing "${TW_RUN_PACKAGES[@]}" "${TW_TEST_PACKAGES[@]}"

# What git sees of the checkout now (checkout_state), compared at the end.
source tools/checkout-state.sh
in_git=0
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=1
[ "$in_git" -eq 0 ] || checkout_before=$(checkout_state)

jobs=${TW_JOBS:-$(nproc)}
fuzz_total=${TW_FUZZ_SECONDS:-300}

# The processor time of the finished child processes so far, in seconds:
# beside the wall time it shows a stage that waited for busy cores.
cpu_seconds() {
    local stat
    read -ra stat <"/proc/$$/stat"
    echo $(((stat[15] + stat[16]) / $(getconf CLK_TCK)))
}

# stage NAME COMMAND...: runs the command and notes its wall and processor
# time.
stage_names=()
stage_seconds=()
stage_cpu=()
stage() {
    local name=$1
    shift
    echo "== $name"
    local start=$SECONDS cpu_start
    cpu_start=$(cpu_seconds)
    "$@"
    local cpu=$(($(cpu_seconds) - cpu_start))
    stage_names+=("$name")
    stage_seconds+=($((SECONDS - start)))
    stage_cpu+=("$cpu")
    echo "== $name: $((SECONDS - start)) s (processor $cpu s)"
}

# Ninja and lld where they are (tools/deps.sh installs both); ccache where
# it is, for a machine that builds again (CCACHE_DISABLE=1 turns it off; a
# fresh machine must keep to the budget without it).
build_tools=()
command -v ninja >/dev/null && build_tools+=(-G Ninja)
command -v ld.lld >/dev/null && build_tools+=(-DTW_LINKER=lld)
if command -v ccache >/dev/null; then
    build_tools+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Every build compiles its sources in batches (cmake/TwBuild.cmake,
# TW_UNITY): the shared headers are parsed once per batch, not once per
# file.  TW_UNITY=OFF builds file by file.
build_tools+=(-DTW_UNITY="${TW_UNITY:-ON}")

# configure DIR ARGS...: a build folder made with another generator or
# compiler is made anew rather than reconfigured.
configure() {
    local dir=$1
    shift
    local cache=$dir/CMakeCache.txt
    if [ -f "$cache" ]; then
        local want_gen="Unix Makefiles" want_cxx=c++ arg
        [[ " ${build_tools[*]} " == *" -G Ninja "* ]] && want_gen=Ninja
        for arg in "$@"; do
            [[ $arg == -DCMAKE_CXX_COMPILER=* ]] && want_cxx=${arg#*=}
        done
        local have_gen have_cxx
        have_gen=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
        have_cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
        if [ "$have_gen" != "$want_gen" ] ||
            [ "$(readlink -f "$(command -v "$want_cxx")")" != "$(readlink -f "$have_cxx")" ]; then
            echo "   $dir was configured with $have_gen and $have_cxx: made anew"
            rm -rf "$dir"
        fi
    fi
    cmake -S . -B "$dir" -DTW_WERROR=ON -DBUILD_TESTING=ON "${build_tools[@]}" "$@" >/dev/null
}

build() {
    configure "$@"
    cmake --build "$1" -j "$jobs"
}

# Most tests wait: for a window server's frames, a loopback peer's answer,
# the client's ticks.  Several times as many run at once as there are build
# jobs, so that one test's wait is another's work.  At three to a job the
# sanitized tests kept two cores 86% busy, the Release tests 55%; at four
# they took 266 s against 305 s and 125 s against 150 s.
run_tests() {
    ctest --test-dir "$1" -j "$((jobs * 4))" --output-on-failure --no-tests=error
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

# The sources keep the layout of .clang-format: a file that drifts from it
# is named and the run stops before any build spends its time. Only
# clang-format 14 (which tools/deps.sh installs) is asked, because another
# major version lays some constructs out differently and would name files
# nobody changed.
check_formatting() {
    local files format=clang-format-14
    command -v "$format" >/dev/null || format=clang-format
    if ! "$format" --version 2>/dev/null | grep -q 'version 14\.'; then
        echo "clang-format 14 is needed (tools/deps.sh installs it)"
        return 1
    fi
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
    [ ${#files[@]} -gt 0 ] || { echo "no sources listed by git"; return 1; }
    "$format" --dry-run --Werror "${files[@]}"
}
stage "formatting: clang-format" check_formatting

# The Debug build carries line tables only (-g1): enough for the
# sanitizers' reports to name files and lines, and much less to write and
# link than full debug information.  Its product is optimised a little
# (-O1), which leaves the sanitizers' checks in place: the sanitized tests,
# most of whose time the product's drawing and parsing take, run about three
# times as fast as at -O0.  The test programs' own code stays at -O0
# (cmake/TwBuild.cmake, TW_TEST_CODE_OPTIONS).  It is compiled with clang,
# which instruments for the sanitizers in about half the processor time gcc
# takes; the Release and ThreadSanitizer builds keep gcc, so both compilers'
# warnings stop the run.
# The fuzz targets' replay programs run the saved inputs under CTest; with a
# fuzzing stage to come they would only run them twice, for each target
# runs every saved input first, sanitized and with its assertions on.
replay=-DTW_FUZZ_REPLAY=ON
[ "$fuzz_total" -gt 0 ] && replay=-DTW_FUZZ_REPLAY=OFF
asan_args=(-DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON "$replay"
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
# The Release build compiles no product library of its own: it links those
# that ./run.sh's build (build/run, the newcomer's road below) compiled
# with the same compiler and build type, file by file (TW_PRODUCT_FROM,
# cmake/TwBuild.cmake), and compiles the tests, benchmarks and programs.
# The benchmarks' own code is not optimised (TW_BENCH_OPTIMISED): here
# they only show that they build.
release_args=(-DCMAKE_BUILD_TYPE=Release "$replay" -DTW_PRODUCT_FROM="$PWD/build/run"
    -DTW_BENCH_OPTIMISED=OFF)
# The fuzz targets' build (fuzz_build below).
fuzz_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_FUZZ=ON
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1"
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

# The files of a unity batch share one scope: a name that two sources of a
# target define at namespace scope (README, "Running") stops the build on
# the day a new file puts them in one batch.  tools/namecheck finds every
# such pair now, and compiles nothing: it reads the sources each target
# batches from the lists that the configure runs of build/asan,
# build/release and build/fuzz write (the second adds the benchmarks, the
# third the fuzz targets, batched in one program).
check_names() {
    configure build/asan "${asan_args[@]}"
    configure build/release "${release_args[@]}"
    local dirs=(build/asan build/release)
    if [ "$fuzz_total" -gt 0 ]; then
        configure build/fuzz "${fuzz_args[@]}"
        dirs+=(build/fuzz)
    fi
    tools/namecheck "${dirs[@]}"
}
[ "${TW_UNITY:-ON}" = OFF ] || stage "names: tools/namecheck" check_names

# README's first command, as a newcomer runs it: ./run.sh configures its
# own Release build in build/run and compiles it file by file, so a source
# file that compiles only inside a batch of the builds below fails here.
# Under its own Xvfb (no DISPLAY), against the sample shard, the client
# must reach its main loop and end cleanly when its time is up: run.sh
# asks it to end (SIGTERM) and fails unless it ended with status 0, and
# its report must show the main loop's end and, as its last line, the
# report itself closing, which comes after every service has stopped.
# This machine has the tests' packages too, which a newcomer's lacks: the
# PATH offers only the commands of the packages TW_RUN_PACKAGES brings
# (build/run-path, the folder tools/run-packages.sh makes), and the stage
# after this one checks the files the build read.  build/run is configured
# first with TW_WERROR, which ./run.sh's own configure keeps: the product
# that the Release build links from it compiles without a warning of gcc's.
newcomer_road() {
    local log=build/run/sample/TWReport0.log
    local last="TWReport::message: TWReport: stopping..."
    rm -f "$log"
    tools/run-packages.sh path build/run-path
    local newcomer=(env -u DISPLAY -u TW_BUILD_DIR -u TW_SAMPLE_DIR -u TW_SERVER
        PATH="$PWD/build/run-path")
    "${newcomer[@]}" cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DTW_WERROR=ON >/dev/null
    "${newcomer[@]}" TW_RUN_SECONDS=10 TW_JOBS="$jobs" ./run.sh
    grep -q "Main Program Loop. Start." "$log" || {
        echo "the client did not reach its main loop (${log})"
        return 1
    }
    if ! grep -q "Main Program Loop. End." "$log" || [ "$(tail -n 1 "$log")" != "$last" ]; then
        echo "the client did not end cleanly (${log} ends with: $(tail -n 3 "$log"))"
        return 1
    fi
}
stage "newcomer's road: ./run.sh" newcomer_road
# Every header and library that build/run's compiler and linker read, every
# file its configure found or loaded and every library its programs load
# must come from the packages TW_RUN_PACKAGES brings: a list that is too
# short, or a test's package that the programs' build reaches for, fails
# here rather than on a newcomer's machine.
stage "newcomer's packages: tools/run-packages.sh" tools/run-packages.sh check build/run

stage "build/asan: build" build build/asan "${asan_args[@]}"
stage "build/asan: tests" run_tests build/asan

stage "build/release: build" build build/release "${release_args[@]}"

# Only the thread tests' target: the libraries it links and nothing else.
tsan_build() {
    configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=thread \
        -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
    cmake --build build/tsan -j "$jobs" --target thread_tests
}

# The Release tests mostly wait (two cores about 60% busy): the
# ThreadSanitizer build compiles beside them at a lower priority, so that it
# takes what the tests leave.  Its output is shown when it is done.
release_tests_beside_tsan_build() {
    local log=build/tsan-build.log failed=0
    mkdir -p build
    (
        renice -n 10 "$BASHPID" >/dev/null
        tsan_build
    ) >"$log" 2>&1 &
    local builder=$!
    run_tests build/release || failed=1
    if ! wait "$builder"; then
        cat "$log"
        echo "the ThreadSanitizer build failed"
        return 1
    fi
    echo "-- the ThreadSanitizer build beside them (${log}):"
    tail -n 2 "$log"
    return "$failed"
}
stage "build/release: tests; build/tsan: build the thread tests beside them" \
    release_tests_beside_tsan_build
stage "build/tsan: tests" run_tests build/tsan

# Inputs that fuzzing found are kept under their SHA-1 names, up to this
# size (larger ones grow again from the sample seeds): in build/fuzz/corpus,
# or with TW_FUZZ_UPDATE_CORPUS=1 in the repository's corpus, to be
# committed.  The repository's inputs with other names are written by hand
# or by the seed makers and are always kept.
keep_max_bytes=16384
fuzz_dir=build/fuzz/tests/fuzz
seed_dir=build/fuzz/seeds
update_corpus=0
[ "${TW_FUZZ_UPDATE_CORPUS:-0}" = 1 ] && update_corpus=1

# fuzz_merge NAME FOLDER...: the found inputs of build/fuzz/corpus/NAME (or
# of the repository's corpus) are replaced by the smallest set (-merge=1)
# that keeps all coverage that the named inputs and the seeds lack, out of
# the earlier found inputs and those of the folders, so the found inputs
# grow only with new coverage.  Files are handled in whole folders, never
# one process per input: a target's corpus holds hundreds of inputs, and a
# process per input cost more than the fuzzing.
fuzz_merge() {
    local name=$1
    shift
    local target=$PWD/$fuzz_dir/$name
    local corpus=$PWD/tests/fuzz/corpus/$name
    local work=$PWD/build/fuzz/corpus/$name
    local seeds=$PWD/$seed_dir/$name
    local keep=$work
    [ "$update_corpus" -eq 0 ] || keep=$corpus
    local saved=("$work")
    if [ -d "$corpus" ]; then saved=("$corpus" "$work"); fi
    local max_len known found log
    max_len=$(cat "$fuzz_dir/$name.max_len")
    known=$(mktemp -d)
    found=$(mktemp -d)
    log=$known.log
    local sha1='.*/[0-9a-f]{40}'
    # A folder at a time: both may hold an input of the same name (the
    # same bytes), which one cp would refuse to copy twice.
    local dir
    for dir in "${saved[@]}"; do
        find "$dir" -maxdepth 1 -type f -regextype egrep -regex "$sha1" \
            -exec cp -t "$found" {} +
    done
    if [ -d "$corpus" ]; then
        find "$corpus" -maxdepth 1 -type f -regextype egrep ! -regex "$sha1" \
            -exec cp -t "$known" {} +
    fi
    mkdir "$known/seeds"
    cp -r "$seeds/." "$known/seeds/"
    # -merge=1 copies into the first folder, under SHA-1 names, only the
    # inputs of the others that add coverage to what it holds.
    find "$known" -maxdepth 1 -type f -printf '%f\n' | sort >"$known.before"
    "$target" -merge=1 -max_len="$max_len" -close_fd_mask=3 "$known" "$found" "$@" \
        >"$log" 2>&1 || {
        tail -n 30 "$log"
        echo "merging the inputs of fuzz target $name failed (inputs in $*)"
        return 1
    }
    find "$known" -maxdepth 1 -type f -size -$((keep_max_bytes + 1))c -printf '%f\n' |
        sort | comm -13 "$known.before" - >"$known.kept"
    local old kept
    old=$(find "$found" -type f | wc -l)
    kept=$(wc -l <"$known.kept")
    find "$keep" -maxdepth 1 -type f -regextype egrep -regex "$sha1" -delete
    (cd "$known" && xargs -r cp -t "$keep" <"$known.kept")
    [ "$kept" -eq "$old" ] || echo "   found inputs in ${keep#"$PWD"/}: $old before, $kept now"
    rm -rf "$known" "$found" "$known".*
}

# fuzz_target NAME SECONDS: runs one target from its saved inputs (the
# repository's, those found before in build/fuzz/corpus and those found
# since the last merge in build/fuzz/found) and the sample seeds.  What the
# run finds (up to keep_max_bytes) goes into build/fuzz/found/NAME, which
# the next run on the machine merges (fuzz_merge) before it fuzzes: a fresh
# checkout, as CI's, has nothing to merge, and its run spends nothing on
# a merge that no later run would see.  With TW_FUZZ_UPDATE_CORPUS=1 the
# run merges what it found and what was waiting into the repository's
# corpus at once.  Prints its report when done, so that targets may run
# side by side.
fuzz_target() {
    local name=$1 seconds=$2
    # Absolute paths: the targets change their working directory.
    local target=$PWD/$fuzz_dir/$name
    local corpus=$PWD/tests/fuzz/corpus/$name
    local work=$PWD/build/fuzz/corpus/$name
    local waiting=$PWD/build/fuzz/found/$name
    local seeds=$PWD/$seed_dir/$name
    local max_len
    max_len=$(cat "$fuzz_dir/$name.max_len")
    local new
    new=$(mktemp -d)
    mkdir -p "$work" "$waiting" "$seeds"
    local report=$new.report
    echo "-- $name (max_len $max_len, ${seconds}s)" >"$report"
    if [ "$update_corpus" -eq 0 ] && [ -n "$(ls -A "$waiting")" ]; then
        fuzz_merge "$name" "$waiting" >>"$report" || {
            cat "$report"
            return 1
        }
        find "$waiting" -maxdepth 1 -type f -delete
    fi
    # A target without inputs of its own has no folder in the repository.
    local saved=("$work" "$waiting")
    if [ -d "$corpus" ]; then saved=("$corpus" "$work" "$waiting"); fi
    # libFuzzer writes what it finds only into the first folder and reads
    # the others: $new ends holding only this run's inputs.
    "$target" -max_len="$max_len" -max_total_time="$seconds" -close_fd_mask=3 \
        "$new" "${saved[@]}" "$seeds" >"$new.log" 2>&1 || {
        cat "$report"
        tail -n 60 "$new.log"
        echo "fuzz target $name found a failure (inputs in $new)"
        return 1
    }
    grep -E "DONE|^Done" "$new.log" | tail -n 2 >>"$report"
    if [ "$update_corpus" -eq 1 ]; then
        fuzz_merge "$name" "$new" "$waiting" >>"$report" || {
            cat "$report"
            return 1
        }
        find "$waiting" -maxdepth 1 -type f -delete
    else
        find "$new" -maxdepth 1 -type f -size -$((keep_max_bytes + 1))c -exec cp -t "$waiting" {} +
        local count
        count=$(find "$new" -maxdepth 1 -type f | wc -l)
        [ "$count" -eq 0 ] ||
            echo "   $count inputs found, kept in ${waiting#"$PWD"/} for the next run to merge" >>"$report"
    fi
    cat "$report"
    rm -rf "$new" "$new".*
}

# Seeds from the files of a fresh sample installation, made with the
# Release build's tools.
make_seeds() {
    rm -rf build/fuzz/sample "$seed_dir"
    build/release/tools/mkinstall/mkinstall build/fuzz/sample >/dev/null
    build/release/tests/fuzz/make_sample_seeds build/fuzz/sample "$seed_dir"
}

# Every target fuzzes for its share of the budget, TW_JOBS targets at a time
# (each fuzzer runs on one core); the first failure stops the stage once the
# targets running beside it are done.
fuzz_all() {
    local names=() target
    for target in "$fuzz_dir"/fuzz_*; do
        [ -x "$target" ] && [ -f "$target.max_len" ] && names+=("$(basename "$target")")
    done
    local seconds=$((fuzz_total / ${#names[@]}))
    [ "$seconds" -ge 1 ] || seconds=1
    echo "   ${#names[@]} libFuzzer targets, ${fuzz_total}s in all, ${seconds}s each, $jobs at a time"
    local running=0 failed=0 name
    for name in "${names[@]}"; do
        if [ "$running" -ge "$jobs" ]; then
            wait -n || failed=1
            running=$((running - 1))
            [ "$failed" -eq 0 ] || break
        fi
        fuzz_target "$name" "$seconds" &
        running=$((running + 1))
    done
    while [ "$running" -gt 0 ]; do
        wait -n || failed=1
        running=$((running - 1))
    done
    return "$failed"
}

# The fuzz targets and the libraries they link, and nothing else (no tests:
# the builds above run them): clang, for libFuzzer, with line tables only,
# which is what a finding's stack needs, and with the assertions on: the
# targets' first pass over their saved inputs is the only one the run makes
# (TW_FUZZ_REPLAY above).  Optimised a little (-O1), as the sanitized build
# is: -O2 took 44% longer to compile the largest batch, and the budget below
# is one of time, in which the targets run a few more inputs at -O2.
fuzz_build() {
    configure build/fuzz "${fuzz_args[@]}"
    cmake --build build/fuzz -j "$jobs" --target fuzzers
}

if [ "$fuzz_total" -gt 0 ]; then
    stage "build/fuzz: build the fuzz targets" fuzz_build
    stage "fuzzing: seeds" make_seeds
    stage "fuzzing: run and merge" fuzz_all
fi

# The run made, changed or removed nothing that git sees: every output
# belongs under build/ (or another folder .gitignore names).
check_checkout() {
    [ "$in_git" -eq 1 ] || {
        echo "   not a git checkout: nothing to compare"
        return 0
    }
    local after
    after=$(checkout_state)
    [ "$after" = "$checkout_before" ] && return 0
    echo "the run changed the checkout (git status and the contents that differ, before and after):"
    diff <(echo "$checkout_before") <(echo "$after") || true
    return 1
}
stage "checkout: left as it was found" check_checkout

echo "== wall time (and processor time) of each stage"
total=0
total_cpu=0
for i in "${!stage_names[@]}"; do
    printf '%6d s (%6d s)  %s\n' "${stage_seconds[$i]}" "${stage_cpu[$i]}" "${stage_names[$i]}"
    total=$((total + stage_seconds[i]))
    total_cpu=$((total_cpu + stage_cpu[i]))
done
printf '%6d s (%6d s)  in all\n' "$total" "$total_cpu"
echo "all tests passed"
