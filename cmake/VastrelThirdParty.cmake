# The third-party libraries the programs are built with: the one list that
# the Credits screen's "Built with" line and THIRD_PARTY_NOTICES.txt are both
# made of, in the order Credits names them. Each entry holds three fields
# split by "|": the name shown; the file with its copyright and licence
# notice (Debian's copyright file, kept beside the tarball under
# third_party/ or installed with the package on the build machine); and how
# the build takes it in: the imported target the programs link, or
# "compiled" for what they take in otherwise (sources and headers compiled
# into them; in the Windows build, the static zlib that libzip's link line
# names). Two entries may
# share a notice: it is written once, under both names.
#
# A library added to the build is added here too: the client's tests hold
# the imported targets that `vastrel` links against this list.
set(vastrel_fmt_notice /usr/share/doc/libfmt-dev/copyright)
set(vastrel_mpg123_notice /usr/share/doc/libmpg123-dev/copyright)
set(vastrel_sodium_notice /usr/share/doc/libsodium-dev/copyright)
set(vastrel_argon2_notice /usr/share/doc/libargon2-dev/copyright)
set(vastrel_zip_notice /usr/share/doc/libzip-dev/copyright)
set(vastrel_upnp_notice /usr/share/doc/libminiupnpc-dev/copyright)
if(WIN32)
  # The Windows build's libraries are built from the tarballs kept under
  # third_party/ (scripts/setup-windows), each with Debian's copyright file.
  set(vastrel_fmt_notice ${PROJECT_SOURCE_DIR}/third_party/fmt/copyright)
  set(vastrel_mpg123_notice ${PROJECT_SOURCE_DIR}/third_party/mpg123/copyright)
  set(vastrel_sodium_notice ${PROJECT_SOURCE_DIR}/third_party/libsodium/copyright)
  set(vastrel_argon2_notice ${PROJECT_SOURCE_DIR}/third_party/argon2/copyright)
  set(vastrel_zip_notice ${PROJECT_SOURCE_DIR}/third_party/libzip/copyright)
  set(vastrel_upnp_notice ${PROJECT_SOURCE_DIR}/third_party/miniupnpc/copyright)
endif()
set(VASTREL_THIRD_PARTY "")
if(VASTREL_BUILD_CLIENT)
  list(APPEND VASTREL_THIRD_PARTY
    "SDL 3|${PROJECT_SOURCE_DIR}/third_party/sdl3/copyright|SDL3::SDL3-static"
    "Dear ImGui|${PROJECT_SOURCE_DIR}/third_party/imgui/copyright|compiled"
    "the Vulkan headers|/usr/share/doc/libvulkan-dev/copyright|compiled"
    "volk|/usr/share/doc/libvulkan-volk-dev/copyright|compiled"
    "Vulkan Memory Allocator|${PROJECT_SOURCE_DIR}/third_party/vulkan-memory-allocator/copyright|compiled")
endif()
list(APPEND VASTREL_THIRD_PARTY
  "{fmt}|${vastrel_fmt_notice}|fmt::fmt"
  "toml++|/usr/share/doc/libtomlplusplus-dev/copyright|compiled"
  "stb_image|/usr/share/doc/libstb-dev/copyright|PkgConfig::STB"
  "stb_vorbis|/usr/share/doc/libstb-dev/copyright|PkgConfig::STB"
  "libmpg123|${vastrel_mpg123_notice}|PkgConfig::MPG123"
  "libsodium|${vastrel_sodium_notice}|PkgConfig::SODIUM"
  "libargon2|${vastrel_argon2_notice}|PkgConfig::ARGON2"
  "libzip|${vastrel_zip_notice}|PkgConfig::LIBZIP"
  "miniupnpc|${vastrel_upnp_notice}|PkgConfig::MINIUPNPC"
)
if(WIN32)
  # Linked into libzip's users from bookworm's libz-mingw-w64-dev (on
  # Linux the system's shared zlib, which libzip brings).
  list(APPEND VASTREL_THIRD_PARTY "zlib|/usr/share/doc/libz-mingw-w64-dev/copyright|compiled")
endif()

# Imported targets that are the system's own rather than a library the
# programs are built with.
set(VASTREL_SYSTEM_TARGETS Threads::Threads)

set(VASTREL_THIRD_PARTY_LIST ${PROJECT_BINARY_DIR}/third_party.txt)
set(VASTREL_THIRD_PARTY_LINKED ${PROJECT_BINARY_DIR}/third_party_linked.txt)

# The entries checked and written one a line, for the build step that
# writes the notices and for the tests. Rewritten only when it changes, so
# that the notices are not made again at every configure.
set(vastrel_third_party_lines "")
set(VASTREL_THIRD_PARTY_NAMES "")
set(VASTREL_THIRD_PARTY_NOTICES "")
foreach(entry IN LISTS VASTREL_THIRD_PARTY)
  string(REPLACE "|" ";" fields "${entry}")
  list(LENGTH fields count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "Third-party entry \"${entry}\" needs three fields: name|copyright file|target")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 notice)
  if(name MATCHES "[\"\\\\]")
    message(FATAL_ERROR "Third-party name \"${name}\" may hold no quote or backslash")
  endif()
  if(NOT EXISTS "${notice}")
    message(FATAL_ERROR "The copyright notice of ${name} is missing: ${notice} (run scripts/setup)")
  endif()
  list(APPEND VASTREL_THIRD_PARTY_NAMES "${name}")
  list(APPEND VASTREL_THIRD_PARTY_NOTICES "${notice}")
  string(APPEND vastrel_third_party_lines "${entry}\n")
endforeach()
list(REMOVE_DUPLICATES VASTREL_THIRD_PARTY_NOTICES)
file(CONFIGURE OUTPUT ${VASTREL_THIRD_PARTY_LIST} CONTENT "${vastrel_third_party_lines}" @ONLY)

# vastrel_third_party_header(TARGET file)
#   Writes the names of the list as "file" (a path below the target's
#   generated include folder), `kThirdPartyNames`, for the Credits screen.
function(vastrel_third_party_header target file)
  set(quoted "")
  foreach(name IN LISTS VASTREL_THIRD_PARTY_NAMES)
    string(APPEND quoted "    \"${name}\",\n")
  endforeach()
  list(LENGTH VASTREL_THIRD_PARTY_NAMES count)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${folder}/${file} CONTENT
"#pragma once
// Written by the build from the list in cmake/VastrelThirdParty.cmake.

#include <array>
#include <string_view>

namespace vastrel::client::classic {

// The third-party libraries the programs are built with, in their order.
inline constexpr std::array<std::string_view, ${count}> kThirdPartyNames{{
${quoted}}};

}  // namespace vastrel::client::classic
" @ONLY)
  target_include_directories(${target} PUBLIC ${folder})
endfunction()

# vastrel_third_party_notices(PROGRAM)
#   THIRD_PARTY_NOTICES.txt beside the program, made when the program is
#   built from the copyright files of the list, and installed with it; its
#   path in the global property VASTREL_NOTICES_FILE.
function(vastrel_third_party_notices program)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/THIRD_PARTY_NOTICES.txt)
  set(script ${PROJECT_SOURCE_DIR}/cmake/VastrelWriteNotices.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DLIST=${VASTREL_THIRD_PARTY_LIST} -DOUTPUT=${output}
            -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -P ${script}
    DEPENDS ${VASTREL_THIRD_PARTY_LIST} ${VASTREL_THIRD_PARTY_NOTICES} ${script}
    COMMENT "Writing THIRD_PARTY_NOTICES.txt"
    VERBATIM)
  add_custom_target(${program}_notices ALL DEPENDS ${output})
  add_dependencies(${program} ${program}_notices)
  set_property(GLOBAL PROPERTY VASTREL_NOTICES_FILE ${output})
  install(FILES ${output} DESTINATION bin)
endfunction()

# The imported targets that the programs link, through every target of
# ours they link, into `out`.
function(vastrel_linked_imports out)
  set(seen "")
  set(imports "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      list(APPEND imports ${current})
      continue()
    endif()
    set(items "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(values ${current} ${property})
      if(values)
        list(APPEND items ${values})
      endif()
    endforeach()
    foreach(item IN LISTS items)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(TARGET "${item}")
        list(APPEND pending "${item}")
      elseif(item MATCHES "^[A-Za-z0-9_]+::[A-Za-z0-9_-]+$")
        # An imported target of the folder that found it (pkg-config's are
        # seen only there): a library all the same.
        list(APPEND imports "${item}")
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES imports)
  list(REMOVE_ITEM imports ${VASTREL_SYSTEM_TARGETS})
  list(SORT imports)
  set(${out} ${imports} PARENT_SCOPE)
endfunction()

# vastrel_write_linked_imports(PROGRAM...)
#   The imported targets the programs link, one a line, for the tests that
#   hold them against the list. Called once every target is defined.
function(vastrel_write_linked_imports)
  vastrel_linked_imports(imports ${ARGN})
  list(JOIN imports "\n" lines)
  file(CONFIGURE OUTPUT ${VASTREL_THIRD_PARTY_LINKED} CONTENT "${lines}\n" @ONLY)
endfunction()
