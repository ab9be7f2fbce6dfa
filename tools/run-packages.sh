#!/usr/bin/env bash
# What ./run.sh may use on a newcomer's machine: the packages of
# TW_RUN_PACKAGES (tools/deps.sh), what they depend on (not what they only
# recommend: deps.sh installs without recommendations), and what every
# Debian system holds (its essential and required packages).  A machine
# that has the tests' packages too, as CI's has, would not show a list that
# is too short; these two checks make it show there.
#
#   tools/run-packages.sh path DIR     makes DIR a folder of links to the
#                                      commands of those packages, for a
#                                      PATH that offers nothing else
#   tools/run-packages.sh check BUILD  fails when the build BUILD (./run.sh's
#                                      build/run) read a file of another
#                                      package, or of none: a header or
#                                      library its compiler or linker read,
#                                      a file its configure loaded or
#                                      found, a library its programs load
#
# The installed packages stand for the newcomer's: dpkg's own records give
# the dependencies and the owner of every file.
set -euo pipefail

source "$(dirname "$0")/deps.sh"

# The packages TW_RUN_PACKAGES brings onto an empty Debian system, one per
# line: the first installed alternative of every dependency (a virtual
# package by its installed providers), followed from the roots.
run_closure() {
    dpkg-query -W -f='${Package}\t${db:Status-Abbrev}\t${Essential}\t${Priority}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
        awk -F'\t' -v roots="${TW_RUN_PACKAGES[*]}" '
        function bare(name) {
            sub(/\(.*/, "", name)
            gsub(/[ \t]/, "", name)
            sub(/:.*/, "", name)
            return name
        }
        $2 ~ /^ii/ {
            installed[$1] = 1
            deps[$1] = deps[$1] "," $6
            if ($3 == "yes" || $4 == "required") base[$1] = 1
            n = split($5, provided, ",")
            for (i = 1; i <= n; ++i) {
                name = bare(provided[i])
                if (name != "") providers[name] = providers[name] " " $1
            }
        }
        END {
            count = 0
            n = split(roots, list, " ")
            for (i = 1; i <= n; ++i) {
                if (!(list[i] in installed)) {
                    print "run-packages: " list[i] " of TW_RUN_PACKAGES is not installed" > "/dev/stderr"
                    failed = 1
                }
                queue[++count] = list[i]
            }
            if (failed) exit 1
            for (p in base) queue[++count] = p
            for (head = 1; head <= count; ++head) {
                p = queue[head]
                if (p in seen) continue
                seen[p] = 1
                print p
                clauses = split(deps[p], clause, ",")
                for (c = 1; c <= clauses; ++c) {
                    alternatives = split(clause[c], alternative, "|")
                    for (a = 1; a <= alternatives; ++a) {
                        name = bare(alternative[a])
                        if (name == "") continue
                        if (name in installed) {
                            queue[++count] = name
                            break
                        }
                        if (name in providers) {
                            k = split(providers[name], provider, " ")
                            for (j = 1; j <= k; ++j) queue[++count] = provider[j]
                            break
                        }
                    }
                }
            }
        }'
}

# The top folders that are links into /usr (a merged /usr), as
# "/bin=/usr/bin ...": dpkg records files under the names they were
# shipped with, and a path resolved on the disk names them under /usr.
merged_folders() {
    local d maps=()
    for d in bin sbin lib lib32 lib64 libx32; do
        [ -L "/$d" ] && maps+=("/$d=$(readlink -f "/$d")")
    done
    echo "${maps[*]}"
}

# Reads lines "NAME<TAB>RESOLVED" on standard input (NAME a path whose
# folders are resolved, RESOLVED the file it finally is) and judges each
# by the packages that own both: RESOLVED must belong to a package of the
# closure, and NAME too when a package ships it (a link that no package
# ships, such as an alternative, is judged by what it points to).  Prints
# "ok NAME" or "outside PACKAGES NAME" per line.
judge() {
    local closure=$1
    awk -F'\t' -v maps="$(merged_folders)" '
        function canonical(path,    i, n, pair, from) {
            for (i = 1; i <= nmaps; ++i) {
                from = mapfrom[i]
                if (path == from) return mapto[i]
                if (substr(path, 1, length(from) + 1) == from "/")
                    return mapto[i] substr(path, length(from) + 1)
            }
            return path
        }
        BEGIN {
            nmaps = split(maps, list, " ")
            for (i = 1; i <= nmaps; ++i) {
                split(list[i], pair, "=")
                mapfrom[i] = pair[1]
                mapto[i] = pair[2]
            }
        }
        FILENAME ~ /\.list$/ {
            pkg = FILENAME
            sub(/.*\//, "", pkg)
            sub(/\.list$/, "", pkg)
            sub(/:.*/, "", pkg)
            path = canonical($0)
            owners[path] = owners[path] " " pkg
            if (pkg in closure) inside[path] = 1
            next
        }
        FILENAME != "-" { closure[$1] = 1; next }
        {
            name = $1
            resolved = $2
            if ((name in owners) && !(name in inside)) {
                print "outside" owners[name] "\t" name
            } else if (!(resolved in inside)) {
                who = (resolved in owners) ? owners[resolved] : " (no package)"
                print "outside" who "\t" name
            } else {
                print "ok\t" name
            }
        }' "$closure" /var/lib/dpkg/info/*.list -
}

# Paths on standard input, one per line, as "NAME<TAB>RESOLVED" (see judge).
resolve() {
    local paths
    mapfile -t paths
    [ ${#paths[@]} -gt 0 ] || return 0
    paste <(dirname -- "${paths[@]}" | xargs -d '\n' realpath -e -- |
        paste -d/ - <(basename -a -- "${paths[@]}")) \
        <(printf '%s\n' "${paths[@]}" | xargs -d '\n' realpath -e --)
}

make_path() {
    local dir=$1
    local closure
    closure=$(mktemp)
    run_closure >"$closure"
    rm -rf "$dir"
    mkdir -p "$dir"
    local folders=(/usr/bin /usr/sbin)
    [ -L /bin ] || folders+=(/bin)
    [ -L /sbin ] || folders+=(/sbin)
    find "${folders[@]}" -maxdepth 1 -xtype f -perm -u+x | sort |
        resolve | judge "$closure" | awk -F'\t' '$1 == "ok" { print $2 }' |
        xargs -r -d '\n' ln -sf -t "$dir"
    rm -f "$closure"
}

# Every file outside the source tree and the build that the build read or
# found, one per line.  A build folder keeps what earlier configures made
# (the files of targets gone since, cache entries of packages no longer
# looked for): the targets are those of its last configure
# (TargetDirectories.txt), and the cache is that of a new configure with
# the build's own settings, in the folder fresh.
build_inputs() {
    local build=$1 fresh=$2 source=$3
    local list
    list=$(mktemp)
    local targets=()
    mapfile -t targets <"$build/CMakeFiles/TargetDirectories.txt"
    local target
    {
        # The compiler's dependency files (every header it read) and the
        # link lines (what the linker was given by path).
        if [ -f "$build/build.ninja" ]; then
            ninja -C "$build" -t deps | awk '/^    /{ print $1 }'
            grep -E '^ +LINK_LIBRARIES = ' "$build/build.ninja" | tr -s ' ' '\n' || true
        else
            for target in "${targets[@]}"; do
                [ -d "$target" ] || continue
                find "$target" -name '*.d' -exec cat {} + | tr -s ' \t\\' '\n' | grep -v ':$' || true
                [ -f "$target/link.txt" ] && tr -s ' ' '\n' <"$target/link.txt"
            done
        fi
        # What the programs load.
        local program
        for target in "${targets[@]}"; do
            program=$(dirname "$(dirname "$target")")/$(basename "$target" .dir)
            [ -f "$program" ] && [ -x "$program" ] || continue
            [ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
            ldd "$program" | grep -oE '/[^ ]+' || true
        done
        # The tools the configure found and the files of the packages it
        # found: FindX11 looks for every X11 library it knows and for
        # Freetype and Fontconfig (for Xft) on its own, and records what is
        # there whether or not anything uses it (the link lines above show
        # the X11 libraries the build uses).
        grep -E '^[A-Za-z0-9_.-]+:FILEPATH=/' "$fresh/CMakeCache.txt" |
            grep -vE '^(X11_|FREETYPE_|Fontconfig_|pkgcfg_lib_PKG_FONTCONFIG_)' |
            sed 's/^[^=]*=//'
        grep -E '^FIND_PACKAGE_MESSAGE_DETAILS_' "$fresh/CMakeCache.txt" | grep -oE '\[/[^]]*' |
            tr -d '[' || true
        # The CMake files the configure loaded, package configurations among
        # them.
        if [ -f "$fresh/build.ninja" ]; then
            grep '^build build.ninja: RERUN_CMAKE' "$fresh/build.ninja" | tr ' ' '\n'
        else
            grep -o '"/[^"]*"' "$fresh/CMakeFiles/Makefile.cmake" | tr -d '"'
        fi
    } | grep '^/' | sort -u | while read -r path; do
        if [ -e "$path" ]; then echo "$path"; fi
    done >"$list"
    xargs -r -d '\n' realpath -e -- <"$list" | paste "$list" - |
        awk -F'\t' -v source="$source/" -v build="$build/" -v fresh="$fresh/" '
            function under(path, folder) { return substr(path, 1, length(folder)) == folder }
            !under($2, source) && !under($2, build) && !under($2, fresh) { print $1 }'
    rm -f "$list"
}

# Configures the source tree into the folder fresh as build was configured:
# its generator, compilers, build type and BUILD_TESTING.
configure_like() {
    local build=$1 fresh=$2 source=$3
    local cache=$build/CMakeCache.txt
    value() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
    cmake -S "$source" -B "$fresh" -G "$(value CMAKE_GENERATOR)" \
        -DCMAKE_BUILD_TYPE="$(value CMAKE_BUILD_TYPE)" -DBUILD_TESTING="$(value BUILD_TESTING)" \
        -DCMAKE_C_COMPILER="$(value CMAKE_C_COMPILER)" \
        -DCMAKE_CXX_COMPILER="$(value CMAKE_CXX_COMPILER)" >/dev/null
}

check_build() {
    local build source
    build=$(realpath -e "$1")
    source=$(realpath -e "$(dirname "$0")/..")
    [ -f "$build/CMakeCache.txt" ] || {
        echo "run-packages: $build is no CMake build"
        return 1
    }
    local closure inputs fresh
    closure=$(mktemp)
    inputs=$(mktemp)
    fresh=$(mktemp -d)
    run_closure >"$closure"
    configure_like "$build" "$fresh" "$source"
    build_inputs "$build" "$fresh" "$source" | resolve | judge "$closure" >"$inputs"
    local outside
    outside=$(grep -v '^ok' "$inputs" || true)
    local packages files
    packages=$(wc -l <"$closure")
    files=$(wc -l <"$inputs")
    rm -rf "$closure" "$inputs" "$fresh"
    if [ -n "$outside" ]; then
        echo "run-packages: $build read files that TW_RUN_PACKAGES (tools/deps.sh) does not bring:"
        # One line per package: the first file and how many more.
        echo "$outside" | sed 's/^outside //' | sort | awk -F'\t' '
            $1 != last { if (last != "") report(); last = $1; first = $2; more = 0; next }
            { ++more }
            END { report() }
            function report() {
                printf "  %s: %s%s\n", last, first, (more ? " (and " more " more)" : "")
            }'
        return 1
    fi
    echo "run-packages: $build read $files files, all of the $packages packages that TW_RUN_PACKAGES brings"
}

case "${1:-}" in
    path) make_path "${2:?tools/run-packages.sh path DIR}" ;;
    check) check_build "${2:?tools/run-packages.sh check BUILD}" ;;
    *)
        echo "usage: tools/run-packages.sh path DIR | check BUILD" >&2
        exit 2
        ;;
esac
