# Included by CTest before it runs the tests of one GoogleTest program (see
# tw_gtest_executable in TwBuild.cmake): adds one CTest test for each group
# of up to TW_GROUP_SIZE test cases of a test suite, each group run in one
# process.  A sanitized program spends a third of a second starting before
# its first test case, longer than most of its cases take, so a process per
# case would cost more than the cases themselves.  The list is made again
# only when the program, its settings or this file is newer than the last
# list.
#
# Expects TW_EXECUTABLE, TW_WORKING_DIR, TW_LIST_FILE, TW_SETTINGS_FILE
# (the includer itself), TW_GROUP_SIZE and TW_TIMEOUT (seconds a group may
# take) to be set by the includer, TW_COST (CTest starts costlier tests
# first) when the program's cases are long.

if(NOT EXISTS "${TW_EXECUTABLE}")
  add_test([==[${TW_EXECUTABLE}_NOT_BUILT]==] "${TW_EXECUTABLE}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${TW_LIST_FILE}" OR "${TW_EXECUTABLE}" IS_NEWER_THAN "${TW_LIST_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TW_LIST_FILE}"
   OR "${TW_SETTINGS_FILE}" IS_NEWER_THAN "${TW_LIST_FILE}")
  execute_process(COMMAND "${TW_EXECUTABLE}" --gtest_list_tests
                  WORKING_DIRECTORY "${TW_WORKING_DIR}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the test cases of ${TW_EXECUTABLE} failed (${result}):\n${listing}")
  endif()

  # The listing names a suite ("Suite." at the start of a line), then its
  # cases indented by two spaces; either may end in a comment ("  # ...")
  # that names a parameter.  Names hold neither spaces nor semicolons, so
  # the comments go first and the lines become a list.
  string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(commands "")
  set(suite "")
  set(cases "")
  set(properties "WORKING_DIRECTORY [==[${TW_WORKING_DIR}]==] TIMEOUT ${TW_TIMEOUT}")
  if(TW_COST)
    string(APPEND properties " COST ${TW_COST}")
  endif()
  # A group is named after its suite when it holds the whole suite, after
  # its case when it holds one, and by its number otherwise.
  macro(tw_flush_suite)
    list(LENGTH cases count)
    if(suite AND count GREATER 0)
      math(EXPR groups "(${count} + ${TW_GROUP_SIZE} - 1) / ${TW_GROUP_SIZE}")
      foreach(group RANGE 1 ${groups})
        math(EXPR first "(${group} - 1) * ${TW_GROUP_SIZE}")
        list(SUBLIST cases ${first} ${TW_GROUP_SIZE} members)
        list(TRANSFORM members PREPEND "${suite}.")
        string(REPLACE ";" ":" filter "${members}")
        if(groups EQUAL 1)
          set(name "${suite}")
          set(filter "${suite}.*")
        elseif(TW_GROUP_SIZE EQUAL 1)
          set(name "${filter}")
        else()
          set(name "${suite} (${group} of ${groups})")
        endif()
        string(APPEND commands
               "add_test([==[${name}]==] [==[${TW_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
               "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
      endforeach()
    endif()
    set(cases "")
  endmacro()
  foreach(line IN LISTS lines)
    if(line MATCHES "^  (.+)$")
      list(APPEND cases "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ ].*)\\.$")
      tw_flush_suite()
      set(suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  tw_flush_suite()
  file(WRITE "${TW_LIST_FILE}" "${commands}")
endif()

include("${TW_LIST_FILE}")
