# vastrel_test_groups(TARGET target GROUP n TIMEOUT seconds [CASE_COST c]
#                     [LONG_SUITES suites...] [LABELS labels...]
#                     [LAUNCHER program])
#   Lists a GoogleTest program's cases after each link and gives ctest one
#   entry per group of at most n cases of one suite, run in one process with
#   --gtest_filter. Under the sanitizers a test program takes about a second
#   to start and to check for leaks at exit, far longer than most of its
#   cases take to run: one process per case spent most of a test run starting
#   programs. Groups keep ctest's parallel runs balanced where one process per
#   program or per suite would leave a few long runs at the end. n = 1 gives
#   one entry per case, for programs whose cases are long; the cases of a
#   suite instantiated as "Shards" (one long case cut in parts) always have
#   an entry each. An entry's COST is its number of cases times c (default
#   1): ctest starts the costliest first, so programs of long cases give a
#   large c and start before the short groups instead of after them; the
#   shards and the cases of the LONG_SUITES get an entry each and weigh a
#   thousand times c. LAUNCHER runs each entry's process (given the
#   program and its arguments). A cross build's programs, listed and run,
#   go through CMAKE_CROSSCOMPILING_EMULATOR (Wine for Windows).
set(VASTREL_CASE_BY_CASE_SUITES "" CACHE STRING
  "Suites whose cases each get a ctest entry of their own, so that a run can leave one out by name")
set(VASTREL_LIST_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VastrelListTestGroups.cmake)

function(vastrel_test_groups)
  cmake_parse_arguments(ARG "" "TARGET;GROUP;TIMEOUT;CASE_COST;LAUNCHER" "LONG_SUITES;LABELS" ${ARGN})
  if(NOT ARG_CASE_COST)
    set(ARG_CASE_COST 1)
  endif()
  set(target ${ARG_TARGET})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake)
  # Labels cross the command line joined by commas: a list's semicolons
  # would split the argument.
  string(REPLACE ";" "," labels "${ARG_LABELS}")
  # A run that must leave single cases out (scripts/test-windows names
  # those Wine cannot run) gives their suites one entry a case.
  string(REPLACE ";" "," long_suites "${ARG_LONG_SUITES};${VASTREL_CASE_BY_CASE_SUITES}")
  set(emulator "")
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    string(REPLACE ";" "," emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  add_custom_command(
    TARGET ${target} POST_BUILD
    BYPRODUCTS ${tests_file}
    COMMAND ${CMAKE_COMMAND}
            -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -D TEST_GROUP=${ARG_GROUP}
            -D TEST_TIMEOUT=${ARG_TIMEOUT}
            -D TEST_CASE_COST=${ARG_CASE_COST}
            -D TEST_LONG_SUITES=${long_suites}
            -D TEST_LABELS=${labels}
            -D TEST_LAUNCHER=${ARG_LAUNCHER}
            "-D TEST_EMULATOR=${emulator}"
            -D TESTS_FILE=${tests_file}
            -P ${VASTREL_LIST_TEST_GROUPS_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
