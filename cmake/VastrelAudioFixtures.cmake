# vastrel_audio_fixtures(target)
#   Makes `target` depend on the sound files that the build writes for the
#   tests and as fuzz seeds (tests/support/make_audio_fixtures.cpp: tones as
#   WAV by our own writer, OGG Vorbis through libvorbisenc and MP3 through
#   LAME, with cut copies) and hands it their folder as
#   VASTREL_AUDIO_FIXTURES. The first call defines the generator and its
#   run; the files are made again whenever the generator changes. A build
#   with neither tests nor fuzzing makes none (nor needs the encoders): its
#   fuzz programs replay no seeds.
set(VASTREL_AUDIO_FIXTURES_DIR ${PROJECT_BINARY_DIR}/audio-fixtures)

function(vastrel_audio_fixtures target)
  if(NOT VASTREL_BUILD_TESTS AND NOT VASTREL_FUZZ)
    return()
  endif()
  if(NOT TARGET vastrel_audio_fixtures)
    set(stamp ${VASTREL_AUDIO_FIXTURES_DIR}/made.stamp)
    set(source ${PROJECT_SOURCE_DIR}/tests/support/make_audio_fixtures.cpp)
    if(CMAKE_CROSSCOMPILING)
      # The generator runs on the build machine: a project of its own, built
      # with the host's compiler and encoders, whatever the target system.
      include(ExternalProject)
      set(host ${PROJECT_BINARY_DIR}/host-audio-fixtures)
      ExternalProject_Add(vastrel_host_audio_fixtures
        SOURCE_DIR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/host-audio-fixtures
        BINARY_DIR ${host}/build
        INSTALL_DIR ${host}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
                   -DVASTREL_SOURCE_ROOT=${PROJECT_SOURCE_DIR}
                   -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
                   -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${host}/bin/vastrel_make_audio_fixtures)
      set(generator ${host}/bin/vastrel_make_audio_fixtures)
      set(generator_target vastrel_host_audio_fixtures)
    else()
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
      pkg_check_modules(LAME REQUIRED IMPORTED_TARGET lame)
      add_executable(vastrel_make_audio_fixtures ${source})
      target_include_directories(vastrel_make_audio_fixtures PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      target_link_libraries(vastrel_make_audio_fixtures PRIVATE vastrel_options PkgConfig::VORBISENC PkgConfig::LAME)
      set(generator $<TARGET_FILE:vastrel_make_audio_fixtures>)
      set(generator_target vastrel_make_audio_fixtures)
    endif()
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${generator} ${VASTREL_AUDIO_FIXTURES_DIR}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${generator_target} ${source}
      COMMENT "Making the audio fixtures"
      VERBATIM)
    add_custom_target(vastrel_audio_fixtures DEPENDS ${stamp})
  endif()
  add_dependencies(${target} vastrel_audio_fixtures)
  target_compile_definitions(${target} PRIVATE VASTREL_AUDIO_FIXTURES="${VASTREL_RUNTIME_PATH_PREFIX}${VASTREL_AUDIO_FIXTURES_DIR}")
endfunction()
