# Run by vastrel_test_groups after each link of a test program (cmake -P):
# reads the program's case list and writes the ctest entries of its groups
# to TESTS_FILE. Inputs: TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_GROUP (most
# cases a group), TEST_TIMEOUT (seconds a group), TEST_CASE_COST (what one
# case weighs in ctest's order), TEST_LONG_SUITES (comma list of suites
# whose cases get an entry each and weigh a thousand times as much, as the
# shards do), TEST_LABELS (comma list), TEST_LAUNCHER (a program that runs
# each entry's process, or empty), TEST_EMULATOR (comma list: what runs a
# cross build's programs on this machine, or empty).
cmake_policy(SET CMP0007 NEW)
string(REPLACE "," ";" emulator "${TEST_EMULATOR}")
# Under Wine the first program also makes the build's Wine prefix.
set(list_timeout 60)
if(emulator)
  set(list_timeout 300)
endif()
# Now and then, with many programs starting at once, Wine ends one before it
# has run a line of it: the listing fails with no output at all. Such a
# listing, and only such a one, is tried again; a program that printed
# anything and failed fails the build.
set(attempts 1)
if(emulator)
  set(attempts 3)
endif()
foreach(attempt RANGE 1 ${attempts})
  execute_process(
    COMMAND ${emulator} "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT ${list_timeout}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(result EQUAL 0 OR NOT "${output}${errors}" STREQUAL "")
    break()
  endif()
  if(attempt LESS attempts)
    message(STATUS "${TEST_EXECUTABLE} did not start under ${emulator} (${result}); listing it again")
  endif()
endforeach()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${output}${errors}")
endif()

# Case names never hold semicolons or brackets, but a parameter's printed
# value after "#" may: drop those comments before the text becomes a list.
# A Windows program ends its lines with "\r\n".
string(REPLACE "\r" "" output "${output}")
string(REGEX REPLACE "[ ]+#[^\n]*" "" output "${output}")
string(REPLACE ";" "" output "${output}")
string(REPLACE "\n" ";" lines "${output}")

# The suites in listed order, each with its enabled cases.
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)$")
    set(case "${CMAKE_MATCH_1}")
    if(suite AND NOT case MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND "cases_${suite}" "${case}")
    endif()
  elseif(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    set(suite "${key}")
    set("name_${key}" "${CMAKE_MATCH_1}")
    list(APPEND suites "${key}")
  endif()
endforeach()

string(REPLACE "," ";" labels "${TEST_LABELS}")
string(REPLACE "," ";" long_suites "${TEST_LONG_SUITES}")
# A program without long suites hands on an empty element or two.
list(REMOVE_ITEM long_suites "")
set(base_cost 1)
if(TEST_CASE_COST)
  set(base_cost ${TEST_CASE_COST})
endif()
set(text "")
foreach(key IN LISTS suites)
  set(cases ${cases_${key}})
  list(LENGTH cases count)
  if(count EQUAL 0)
    continue()
  endif()
  set(name "${name_${key}}")
  # A suite instantiated as "Shards" splits one long case to run side by
  # side, and a long suite's cases are long too: each of them keeps an entry
  # of its own and starts before the short groups.
  set(group_size ${TEST_GROUP})
  set(case_cost ${base_cost})
  list(FIND long_suites "${name}" long)
  if(name MATCHES "^Shards/" OR long GREATER -1)
    set(group_size 1)
    math(EXPR case_cost "${base_cost} * 1000")
  endif()
  math(EXPR groups "(${count} + ${group_size} - 1) / ${group_size}")
  set(first 0)
  foreach(group RANGE 1 ${groups})
    math(EXPR last "${first} + ${group_size} - 1")
    if(last GREATER_EQUAL count)
      math(EXPR last "${count} - 1")
    endif()
    math(EXPR size "${last} - ${first} + 1")
    # ctest starts the costliest entries first; on a machine without timings
    # of an earlier run this is its only guide.
    math(EXPR cost "${size} * ${case_cost}")
    if(group_size EQUAL 1)
      list(GET cases ${first} case)
      set(entry "${name}.${case}")
      set(filter "${name}.${case}")
    else()
      if(groups EQUAL 1)
        set(entry "${name}")
        set(filter "${name}.*")
      else()
        set(entry "${name}:${group}")
        set(filter "")
        foreach(index RANGE ${first} ${last})
          list(GET cases ${index} case)
          string(APPEND filter "${name}.${case}:")
        endforeach()
        string(REGEX REPLACE ":$" "" filter "${filter}")
      endif()
    endif()
    set(launcher "")
    if(TEST_LAUNCHER)
      set(launcher "[==[${TEST_LAUNCHER}]==] ")
    endif()
    foreach(part IN LISTS emulator)
      string(APPEND launcher "[==[${part}]==] ")
    endforeach()
    string(APPEND text
      "add_test([==[${entry}]==] ${launcher}[==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${entry}]==] PROPERTIES"
      " WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] TIMEOUT ${TEST_TIMEOUT} COST ${cost}")
    if(labels)
      string(APPEND text " LABELS [==[${labels}]==]")
    endif()
    # A skipped case marks its entry skipped: only where the entry is that one
    # case, so a skip never hides another case's failure.
    if(size EQUAL 1)
      string(APPEND text " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
    endif()
    string(APPEND text ")\n")
    math(EXPR first "${last} + 1")
  endforeach()
endforeach()
file(WRITE "${TESTS_FILE}" "${text}")
