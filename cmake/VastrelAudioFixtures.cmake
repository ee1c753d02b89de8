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
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
    pkg_check_modules(LAME REQUIRED IMPORTED_TARGET lame)
    add_executable(vastrel_make_audio_fixtures ${PROJECT_SOURCE_DIR}/tests/support/make_audio_fixtures.cpp)
    target_include_directories(vastrel_make_audio_fixtures PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(vastrel_make_audio_fixtures PRIVATE vastrel_options PkgConfig::VORBISENC PkgConfig::LAME)
    set(stamp ${VASTREL_AUDIO_FIXTURES_DIR}/made.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND vastrel_make_audio_fixtures ${VASTREL_AUDIO_FIXTURES_DIR}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS vastrel_make_audio_fixtures
      COMMENT "Making the audio fixtures"
      VERBATIM)
    add_custom_target(vastrel_audio_fixtures DEPENDS ${stamp})
  endif()
  add_dependencies(${target} vastrel_audio_fixtures)
  target_compile_definitions(${target} PRIVATE VASTREL_AUDIO_FIXTURES="${VASTREL_AUDIO_FIXTURES_DIR}")
endfunction()
