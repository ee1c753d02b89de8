# vastrel_library(NAME SOURCES... [DEPENDS targets...])
#   One static library per source folder, named vastrel_<folder>, whose
#   headers are included as "<folder>/<file>.h" from src/.
function(vastrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vastrel_options ${ARG_DEPENDS})
endfunction()

# vastrel_test(NAME SOURCES... DEPENDS targets... [LONG_SUITES suites...]
#              [LABELS labels...] [WINDOW])
#   A GoogleTest program whose cases ctest runs in small groups of one suite
#   (see VastrelTestGroups.cmake). Tests run with their own folder under the
#   build tree as working directory and find the sample data through
#   VASTREL_TEST_DATA. Labels let a run pick the slow
#   programs out (ctest -L / -LE). LONG_SUITES names the suites of an
#   unlabelled program whose groups run far longer than the rest: each of
#   their cases gets an entry, and ctest starts them first. WINDOW marks a
#   program that opens windows: each of its groups runs on a virtual screen
#   of its own (tests/support/run_with_screen.sh), in the same ctest run as
#   the rest. POSIX_SOURCES and WINDOWS_SOURCES are test files of one
#   system's half of a service, built only for that system.
function(vastrel_test name)
  cmake_parse_arguments(ARG "WINDOW" "" "SOURCES;POSIX_SOURCES;WINDOWS_SOURCES;DEPENDS;LONG_SUITES;LABELS" ${ARGN})
  if(VASTREL_SYSTEM STREQUAL "windows")
    list(APPEND ARG_SOURCES ${ARG_WINDOWS_SOURCES})
  else()
    list(APPEND ARG_SOURCES ${ARG_POSIX_SOURCES})
  endif()
  # What a test asks of its own process (its id, its environment), for
  # the system the build is for.
  list(APPEND ARG_SOURCES
    ${PROJECT_SOURCE_DIR}/tests/support/platform/${VASTREL_SYSTEM}_this_process.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/platform/${VASTREL_SYSTEM}_program_command.cpp)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vastrel_options ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Shared test helpers are included as "support/<file>.h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VASTREL_TEST_DATA="${VASTREL_RUNTIME_PATH_PREFIX}${PROJECT_SOURCE_DIR}/tests/data"
    VASTREL_BINARY_DIR="${VASTREL_RUNTIME_PATH_PREFIX}${PROJECT_BINARY_DIR}")
  # Labelled programs are the slow ones (whole games, soak runs): each of
  # their cases runs on its own, so long cases spread over the cores, and
  # starts before the groups of short cases (one case there outlasts
  # dozens of groups), so that none is left running alone at the end.
  set(launcher "")
  if(ARG_WINDOW)
    set(launcher LAUNCHER ${PROJECT_SOURCE_DIR}/tests/support/run_with_screen.sh)
    # The program's dlclose stands in for the C library's in every library
    # the process loads.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/keep_libraries_loaded.cpp)
    target_link_options(${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
  if(ARG_LABELS)
    vastrel_test_groups(TARGET ${name} GROUP 1 TIMEOUT 300 CASE_COST 1000 LABELS ${ARG_LABELS} ${launcher})
  else()
    vastrel_test_groups(TARGET ${name} GROUP 8 TIMEOUT 900 LONG_SUITES ${ARG_LONG_SUITES} ${launcher})
  endif()
endfunction()

# vastrel_benchmark(NAME SOURCES... DEPENDS targets...)
function(vastrel_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/platform/${VASTREL_SYSTEM}_this_process.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE vastrel_options ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE VASTREL_TEST_DATA="${VASTREL_RUNTIME_PATH_PREFIX}${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# vastrel_fuzzer(NAME SOURCE DEPENDS targets... [CORPUS dir]
#                [GENERATED_SEEDS dirs...])
#   With VASTREL_FUZZ (clang) a libFuzzer program; otherwise a program that
#   replays the seed corpus once, run as an ordinary test. A file beside the
#   corpus folder, <dir>.seeds, may name more seed folders (one path from the
#   source root per line), so test data serves as seeds without copies;
#   scripts/fuzz reads the same file. GENERATED_SEEDS are folders the build
#   writes (the caller makes the target depend on their making): replayed
#   too, and listed for scripts/fuzz in <NAME>.seeds beside the program.
function(vastrel_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPENDS;GENERATED_SEEDS" ${ARGN})
  if(ARG_CORPUS AND EXISTS ${ARG_CORPUS}.seeds)
    file(STRINGS ${ARG_CORPUS}.seeds extra_seeds)
    foreach(extra IN LISTS extra_seeds)
      list(APPEND ARG_CORPUS ${PROJECT_SOURCE_DIR}/${extra})
    endforeach()
  endif()
  list(APPEND ARG_CORPUS ${ARG_GENERATED_SEEDS})
  string(REPLACE ";" "\n" generated_lines "${ARG_GENERATED_SEEDS}")
  if(ARG_GENERATED_SEEDS)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.seeds "${generated_lines}\n")
  endif()
  if(VASTREL_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    if(VASTREL_BUILD_TESTS AND ARG_CORPUS)
      add_test(NAME fuzz_replay.${name} COMMAND ${name} ${ARG_CORPUS})
    endif()
  endif()
  target_link_libraries(${name} PRIVATE vastrel_options ${ARG_DEPENDS})
  add_dependencies(vastrel_fuzz_targets ${name})
endfunction()

# vastrel_embed_folder(NAME FOLDER dir PREFIX text TABLE identifier
#                      [BINARY sub-folders...] [EXCLUDE files...]
#                      [GENERATED files...])
#   A static library NAME whose one generated source carries every file under
#   FOLDER as PREFIX + its path there, returned by
#   vastrel::embedded::<TABLE>() (a span of core::EmbeddedFile); see
#   src/script/texts/embed_texts.cpp. Files must be UTF-8 text, except below
#   the BINARY sub-folders (paths inside FOLDER, such as fonts); the EXCLUDE
#   files (paths inside FOLDER) are left out. The files are read again
#   whenever one of them changes; a FOLDER that the build itself fills names
#   the files it makes as GENERATED, which the listing at configure time
#   cannot see.
function(vastrel_embed_folder name)
  cmake_parse_arguments(ARG "" "FOLDER;PREFIX;TABLE" "BINARY;EXCLUDE;GENERATED" ${ARGN})
  file(GLOB_RECURSE embedded_files CONFIGURE_DEPENDS ${ARG_FOLDER}/*)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  set(options "")
  if(ARG_BINARY)
    string(REPLACE ";" "," binary "${ARG_BINARY}")
    list(APPEND options --binary=${binary})
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(APPEND options --exclude=${excluded})
  endforeach()
  add_custom_command(
    OUTPUT ${generated}
    COMMAND vastrel_embed_texts --folder ${options} ${generated} ${ARG_FOLDER} ${ARG_PREFIX} ${ARG_TABLE}
    DEPENDS vastrel_embed_texts ${embedded_files} ${ARG_GENERATED}
    COMMENT "Embedding ${ARG_FOLDER}"
    VERBATIM)
  vastrel_library(${name} SOURCES ${generated} DEPENDS vastrel_core)
endfunction()
