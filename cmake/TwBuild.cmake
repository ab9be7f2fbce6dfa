# Build options and the helper functions every folder uses.  Warning and
# sanitizer flags are set here once, never per target.

# TW_SANITIZE: ON builds with AddressSanitizer and UndefinedBehaviorSanitizer;
# "thread" builds with ThreadSanitizer and, of the tests, only those that run
# threads of the client (tw_thread_test): everything else runs on one thread.
set(TW_SANITIZE OFF CACHE STRING "ON: address and undefined behaviour; thread: ThreadSanitizer")
option(TW_FUZZ "Build the libFuzzer targets (clang only)" OFF)
# TW_FUZZ_REPLAY: in the builds that are no fuzz build, a replay program per
# fuzz target runs its saved inputs under CTest.  ./test.sh turns it off
# when its fuzzing stage runs: the fuzz targets run every saved input first,
# under the same sanitizers and with the assertions on, before they fuzz.
option(TW_FUZZ_REPLAY "Build the fuzz targets' replay programs and run their saved inputs" ON)
option(TW_WERROR "Treat warnings as errors" OFF)
# TW_LINKER: the linker the compiler driver calls (-fuse-ld=), for example
# lld; empty keeps the system's default.
set(TW_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: the default)")
if(TW_LINKER)
  add_link_options(-fuse-ld=${TW_LINKER})
endif()

add_compile_options(-Wall -Wextra $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>)
# A name that hides another.  gcc's plain -Wshadow also flags every parameter
# named like a member of its class (a gump's x, y and owner in its own
# handlers and constructors), which the gump interface's names make the
# rule, so gcc checks the locals and parameters that hide each other, and
# clang its own -Wshadow, which leaves such parameters alone.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wshadow)
else()
  add_compile_options(-Wshadow=local)
endif()
if(TW_WERROR)
  add_compile_options(-Werror)
endif()

set(TW_THREAD_SANITIZER OFF)
if(TW_SANITIZE STREQUAL "thread")
  set(TW_THREAD_SANITIZER ON)
  add_compile_options(-fsanitize=thread -O1 -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(TW_SANITIZE OR TW_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TW_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_package(Threads REQUIRED)

# TW_UNITY: compiles each library's and program's sources in batches of at
# most TW_UNITY_BATCH files, one translation unit per batch, so that the
# headers they share (the standard library, GoogleTest, the modules' own)
# are parsed once per batch instead of once per file: the builds of
# ./test.sh cost about half the processor time.  The files of a batch share one scope, so the
# names at namespace scope (anonymous namespaces, statics,
# using-declarations, a .cpp's types and functions) must differ between the
# files of a target, which tools/namecheck checks; a file that cannot share
# is kept out with the source property SKIP_UNITY_BUILD_INCLUSION (README,
# "Running", on unity builds).
option(TW_UNITY "Compile the sources in batches (unity build)" OFF)
set(TW_UNITY_BATCH 32 CACHE STRING "Most source files in one unity batch")
if(TW_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A class of one file of a batch whose member's type lives in another's
  # anonymous namespace is still local to the batch: gcc's warning about it
  # assumes the class came from a header.  And where a batch lets gcc inline
  # a GumpHandle's constructor (gumps/Gump.cpp) into another file's
  # function, gcc sees the gump keep the address of the handle on that
  # function's stack, but not the destructor that takes it back: the build
  # file by file (./run.sh's) keeps the warning.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>
                      $<$<COMPILE_LANGUAGE:CXX>:-Wno-dangling-pointer>)
endif()

# tw_unity(target ...): compiles the targets' sources in batches when
# TW_UNITY is on; tw_unity_batches() sizes the batches once every folder
# has added its sources.
function(tw_unity)
  if(TW_UNITY)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${TW_UNITY_BATCH})
  endif()
endfunction()

# TW_PRODUCT_FROM: the build folder of another configure of this tree with
# the same compiler and build type (./test.sh: ./run.sh's build/run, gcc,
# Release, file by file).  Every static library of which that build holds
# the archive at configure time is linked from there instead of compiled
# again: this build compiles the tests, benchmarks and programs of its own.
# A library that folder has not built is compiled here.
set(TW_PRODUCT_FROM "" CACHE PATH "Build folder whose static libraries this build links")

# tw_all_targets(out): every target defined in the project's folders, the
# top folder's first.
function(tw_all_targets out)
  set(all "")
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# tw_product_from(): run once at the end of the top folder.  A library taken
# from TW_PRODUCT_FROM keeps its target (its headers, definitions and the
# libraries it links), compiles an empty source, and puts the other build's
# archive first among what it gives its users to link.
function(tw_product_from)
  if(NOT TW_PRODUCT_FROM)
    return()
  endif()
  get_filename_component(from ${TW_PRODUCT_FROM} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  tw_all_targets(targets)
  set(taken "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    get_target_property(binary_dir ${target} BINARY_DIR)
    file(RELATIVE_PATH folder ${PROJECT_BINARY_DIR} ${binary_dir})
    set(archive ${from}/${folder}/${CMAKE_STATIC_LIBRARY_PREFIX}${target}${CMAKE_STATIC_LIBRARY_SUFFIX})
    if(NOT EXISTS ${archive})
      continue()
    endif()
    set_property(TARGET ${target} PROPERTY SOURCES ${PROJECT_SOURCE_DIR}/cmake/Empty.cpp)
    set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
    get_target_property(uses ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT uses)
      set(uses "")
    endif()
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${archive} ${uses})
    list(APPEND taken ${target})
  endforeach()
  list(LENGTH taken count)
  message(STATUS "Linked from ${from}: ${count} libraries")
endfunction()

# tw_unity_batches(): run once at the end of the top folder.  A target's
# batched sources are split evenly, in as few batches of at most
# TW_UNITY_BATCH as hold them: 38 files make two batches of 19, not one of
# 32 and one of 6, so that a parallel build does not wait on one large
# batch.  It also writes <build>/tw_unity_sources.txt, a "target<TAB>source"
# line for each source that shares batches (the fuzz program's too, which
# tw_fuzz_program() batches itself), which tools/namecheck reads to keep
# the names at namespace scope unique within each target.
function(tw_unity_batches)
  if(NOT TW_UNITY)
    file(REMOVE ${PROJECT_BINARY_DIR}/tw_unity_sources.txt)
    return()
  endif()
  set(lines "")
  tw_all_targets(targets)
  foreach(target ${targets})
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(count 0)
    foreach(source ${sources})
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      get_property(skip SOURCE ${source} TARGET_DIRECTORY ${target}
                   PROPERTY SKIP_UNITY_BUILD_INCLUSION)
      if(skip)
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      string(APPEND lines "${target}\t${path}\n")
      math(EXPR count "${count} + 1")
    endforeach()
    if(count GREATER 0)
      math(EXPR batches "(${count} + ${TW_UNITY_BATCH} - 1) / ${TW_UNITY_BATCH}")
      math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
      set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
    endif()
  endforeach()
  get_property(listed GLOBAL PROPERTY TW_UNITY_LISTED)
  file(WRITE ${PROJECT_BINARY_DIR}/tw_unity_sources.txt "${lines}${listed}")
endfunction()

# The include roots.  A library's public include folder holds its own
# headers and nothing else, made at configure time under
# <build>/include/<library>/: a target sees the headers of what it links and
# no others, so that a lower library naming a higher header does not compile.
# The links keep the spelling the code uses ("world/Obj.h", "FrameBuf.h").
set(TW_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# tw_export_folder(name dir): exports the headers of dir, included as
# "<dir's name>/Header.h", through one link to the folder; a header added to
# it is seen at once.
function(tw_export_folder name dir)
  get_filename_component(folder ${dir} NAME)
  set(root ${TW_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${dir} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# tw_export_headers(name header...): exports the headers by their bare names,
# a link each, for a folder that holds the headers of two libraries.  The
# folder is made anew at every configure run, so that a removed header goes.
function(tw_export_headers name)
  set(root ${TW_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(header ${ARGN})
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${file} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# tw_library(name SOURCES ... [EXPORTS dir] [LIBS ...]): one static library per
# source folder.  EXPORTS is the folder of its headers, which the code
# includes by the folder's name ("world/Obj.h" for shared/base/world), as
# tw_export_folder makes them; the libraries it links give theirs.
function(tw_library name)
  cmake_parse_arguments(L "" "EXPORTS" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  tw_unity(${name})
  if(L_EXPORTS)
    tw_export_folder(${name} ${L_EXPORTS})
  endif()
  if(L_LIBS)
    target_link_libraries(${name} PUBLIC ${L_LIBS})
  endif()
endfunction()

# tw_test(name SOURCES ... [LIBS ...] [RUNS_CLIENT]): one GoogleTest
# executable per test folder.  CTest runs the cases of a test suite in groups
# of up to TW_TEST_GROUP_SIZE, a process per group: the fixtures reset the
# static services, so a case finds them fresh whatever ran before it in its
# process.  RUNS_CLIENT marks a program whose cases start the client and wait
# on it, the longest cases there are: each runs in a process of its own, and
# CTest starts them before the others, so that none of them is left to run
# alone at the end of a parallel run.
set(TW_TEST_GROUP_SIZE 10 CACHE STRING "Test cases of one suite that CTest runs in one process")
function(tw_test name)
  if(TW_FUZZ OR TW_THREAD_SANITIZER)
    return()
  endif()
  tw_gtest_executable(${name} ${ARGN})
endfunction()

# tw_thread_test(name SOURCES ... [LIBS ...]): the tests that run the
# client's threads, as an executable of their own in the ThreadSanitizer
# build only (the other builds run them in their folder's tw_test).
function(tw_thread_test name)
  if(NOT TW_THREAD_SANITIZER)
    return()
  endif()
  tw_gtest_executable(${name} ${ARGN})
  add_dependencies(thread_tests ${name})
endfunction()

# The programs CTest starts, a process per group of cases, are linked without
# position independence: a sanitized test program otherwise spends more
# time at start-up applying its hundreds of thousands of relocations than
# many of its test cases take.  ThreadSanitizer's builds keep the default.
set(TW_TEST_LINK_OPTIONS "")
if(NOT TW_THREAD_SANITIZER)
  set(TW_TEST_LINK_OPTIONS -no-pie)
endif()

# The tests' own code (the test programs, the fuzz targets' replay
# programs) is not optimised: the product it tests is, and that is where
# the tests spend their time.  gcc at -O3 spent two thirds of the Release
# build's processor time on the tests' own code, and -O1 still 30% more
# than -O0; ./test.sh compiles the sanitizers' build's product with -O1,
# which runs the sanitized tests three times as fast.
set(TW_TEST_CODE_OPTIONS $<$<CONFIG:Release,Debug>:-O0>)

# GoogleTest's header, precompiled once per build for every test program
# (tw_test_pch): each batch of a test program parsed it anew, some seconds
# of processor a batch.  It is compiled with the test programs' own
# options, which a precompiled header must share with what includes it.
# (No test uses GoogleMock.)
function(tw_test_pch_target)
  if(TARGET tw_test_pch)
    return()
  endif()
  add_library(tw_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/Empty.cpp)
  target_compile_options(tw_test_pch PRIVATE ${TW_TEST_CODE_OPTIONS})
  target_link_libraries(tw_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(tw_test_pch PRIVATE <gtest/gtest.h>)
endfunction()

function(tw_gtest_executable name)
  cmake_parse_arguments(T "RUNS_CLIENT" "" "SOURCES;LIBS" ${ARGN})
  set(group_size ${TW_TEST_GROUP_SIZE})
  set(cost 0)
  set(timeout 900)
  if(T_RUNS_CLIENT)
    set(group_size 1)
    set(cost 1000)
    set(timeout 600)
  endif()
  add_executable(${name} ${T_SOURCES})
  tw_unity(${name})
  target_compile_options(${name} PRIVATE ${TW_TEST_CODE_OPTIONS})
  target_link_options(${name} PRIVATE ${TW_TEST_LINK_OPTIONS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tw_testsupport GTest::gtest GTest::gtest_main
                        Threads::Threads)
  tw_test_pch_target()
  target_precompile_headers(${name} REUSE_FROM tw_test_pch)
  # CTest lists the program's cases when it runs the tests and groups them
  # (cmake/TwTestGroups.cmake).
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_groups_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(TW_EXECUTABLE [==[$<TARGET_FILE:${name}>]==])
set(TW_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(TW_LIST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_groups.cmake]==])
set(TW_SETTINGS_FILE [==[${include_file}]==])
set(TW_GROUP_SIZE ${group_size})
set(TW_COST ${cost})
set(TW_TIMEOUT ${timeout})
include([==[${PROJECT_SOURCE_DIR}/cmake/TwTestGroups.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# tw_fuzzer(name MAX_LEN bytes SOURCES ... [LIBS ...]): a libFuzzer target.
# The targets of a build are one program, each target's sources compiled
# with its entry points renamed (TwFuzzOne_<name>, TwFuzzInit_<name>; in
# batches with TW_UNITY, tw_fuzz_program()); tests/fuzz/FuzzTargets.cpp,
# over the list tw_fuzz_program() writes, runs the target that the
# program's name or TW_FUZZ_TARGET names, and every target has a link of
# its name to the program in <build>/tests/fuzz.  One program links the
# libraries once, where a program per target linked them for each.  In
# the clang fuzz build the program is tw_fuzz, a fuzzer, and MAX_LEN, the
# longest input the target's format can use, goes to
# <build>/tests/fuzz/<name>.max_len for ./test.sh; in every other build
# with TW_FUZZ_REPLAY it is fuzz_replay, and each target's link runs its
# saved inputs of tests/fuzz/corpus/<name> under CTest.
function(tw_fuzzer name)
  cmake_parse_arguments(F "" "MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT F_MAX_LEN)
    message(FATAL_ERROR "tw_fuzzer(${name}): MAX_LEN is missing")
  endif()
  if(TW_FUZZ)
    set(program tw_fuzz)
  elseif(TW_FUZZ_REPLAY AND NOT TW_THREAD_SANITIZER)
    set(program fuzz_replay)
  else()
    return()
  endif()
  if(NOT TARGET ${program})
    add_executable(${program} ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzTargets.cpp)
    target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR}/tests
                               ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${program} PRIVATE Threads::Threads)
    if(TW_FUZZ)
      target_link_options(${program} PRIVATE -fsanitize=fuzzer)
      add_dependencies(fuzzers ${program})
    else()
      target_sources(${program} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzReplay.cpp)
      target_compile_options(${program} PRIVATE ${TW_TEST_CODE_OPTIONS})
      target_link_options(${program} PRIVATE ${TW_TEST_LINK_OPTIONS})
    endif()
  endif()
  # With TW_UNITY, tw_fuzz_program() compiles the sources in batches.
  foreach(source ${F_SOURCES})
    get_filename_component(path ${source} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TW_FUZZ_SOURCES "${name}|${path}")
  endforeach()
  target_link_libraries(${program} PRIVATE ${F_LIBS})
  set_property(GLOBAL APPEND PROPERTY TW_FUZZ_TARGETS ${name})
  file(CREATE_LINK ${program} ${CMAKE_CURRENT_BINARY_DIR}/${name} SYMBOLIC)
  if(TW_FUZZ)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.max_len "${F_MAX_LEN}\n")
  else()
    add_test(NAME fuzz_replay.${name}
             COMMAND ${CMAKE_CURRENT_BINARY_DIR}/${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# tw_fuzz_program(): after the last tw_fuzzer, writes the list of targets
# that tests/fuzz/FuzzTargets.cpp includes (a line TW_FUZZ_TARGET(name)
# each), rewritten only when it changes, and adds the targets' sources to
# the program.  With TW_UNITY they are compiled in batches, as the other
# programs' are (tw_unity_batches), each between the defines of its own
# entry points' names: the sources' own compile definitions would carry
# the names to one file only, and CMake's batches leave out a file that has
# any.  A source with definitions of its own is compiled alone.  The
# batched sources go to tools/namecheck's list.
function(tw_fuzz_program)
  get_property(names GLOBAL PROPERTY TW_FUZZ_TARGETS)
  set(lines "")
  foreach(name ${names})
    string(APPEND lines "TW_FUZZ_TARGET(${name})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/FuzzTargetList.inc CONTENT "${lines}")

  if(TARGET tw_fuzz)
    set(program tw_fuzz)
  elseif(TARGET fuzz_replay)
    set(program fuzz_replay)
  else()
    return()
  endif()
  get_property(entries GLOBAL PROPERTY TW_FUZZ_SOURCES)
  set(batched "")
  foreach(entry ${entries})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 path)
    get_source_file_property(own ${path} COMPILE_DEFINITIONS)
    if(TW_UNITY AND NOT own)
      list(APPEND batched "${entry}")
    else()
      target_sources(${program} PRIVATE ${path})
      set_property(SOURCE ${path} APPEND PROPERTY COMPILE_DEFINITIONS
                   LLVMFuzzerTestOneInput=TwFuzzOne_${name} LLVMFuzzerInitialize=TwFuzzInit_${name})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR batches "(${count} + ${TW_UNITY_BATCH} - 1) / ${TW_UNITY_BATCH}")
  math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
  set(batch 0)
  set(in_batch 0)
  set(content "")
  set(listed "")
  foreach(entry ${batched})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 path)
    string(APPEND content "#define LLVMFuzzerTestOneInput TwFuzzOne_${name}\n"
           "#define LLVMFuzzerInitialize TwFuzzInit_${name}\n"
           "#include \"${path}\"\n"
           "#undef LLVMFuzzerInitialize\n"
           "#undef LLVMFuzzerTestOneInput\n")
    string(APPEND listed "${program}\t${path}\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL size)
      tw_fuzz_batch(${program} ${batch} "${content}")
      math(EXPR batch "${batch} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    tw_fuzz_batch(${program} ${batch} "${content}")
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY TW_UNITY_LISTED "${listed}")
endfunction()

# tw_fuzz_batch(program index content): one batch of tw_fuzz_program(),
# rewritten only when it changes.
function(tw_fuzz_batch program index content)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/FuzzBatch${index}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
  target_sources(${program} PRIVATE ${file})
endfunction()

# tw_fuzz_support(name SOURCES ... [LIBS ...]): start-up code that several
# fuzz targets share, compiled once per build; a target links it with its
# LIBS (and the libraries it names as well: an object library passes on its
# own objects only).
function(tw_fuzz_support name)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS" ${ARGN})
  if(TW_THREAD_SANITIZER OR NOT (TW_FUZZ OR TW_FUZZ_REPLAY))
    return()
  endif()
  add_library(${name} OBJECT ${S_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${S_LIBS})
endfunction()

# TW_BENCH_OPTIMISED: the benchmarks' own code (their loops, their
# baselines) is optimised as the build type says (ON, the default: only so
# are their figures worth reading), or not at all (OFF: ./test.sh builds
# them only to show that they build).  The product they measure is
# optimised either way.
option(TW_BENCH_OPTIMISED "Optimise the benchmarks' own code" ON)

# tw_bench(name SOURCES ... [LIBS ...]): a Google Benchmark program; built
# with everything else, run on demand.
function(tw_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  tw_unity(${name})
  if(NOT TW_BENCH_OPTIMISED)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main
                        Threads::Threads)
endfunction()

# tw_find_test_package(name debian-package [found-variable]): find_package for
# what only the tests, benchmarks and fuzz targets use.  A machine without it
# is told in one line which package to install, instead of CMake's account of
# its search.  found-variable defaults to <name>_FOUND; a component names its
# own (X11_Xtst_FOUND).
macro(tw_find_test_package name debian)
  find_package(${name} QUIET)
  set(tw_found_variable ${name}_FOUND)
  if(${ARGC} GREATER 2)
    set(tw_found_variable ${ARGV2})
  endif()
  if(NOT ${tw_found_variable})
    string(REGEX REPLACE "_FOUND$" "" tw_missing ${tw_found_variable})
    # The leading space keeps CMake from wrapping the line.
    message(FATAL_ERROR " ${tw_missing} was not found: install the Debian package ${debian} "
                        "(tools/deps.sh lists it), or configure with -DBUILD_TESTING=OFF")
  endif()
endmacro()

# tw_subdirectories(dir ...): adds the folders that exist, so that a module
# lands by adding its own folder and nothing else.
function(tw_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
