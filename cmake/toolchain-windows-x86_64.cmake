# Cross build for 64-bit Windows with Debian's MinGW-w64, the posix-thread
# flavour: its std::thread, std::mutex and std::condition_variable are the
# ones the code already uses (the win32 flavour has none of them in g++ 12).
#
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-windows-x86_64.cmake
#
# scripts/setup --windows installs the compilers and Wine and builds the
# libraries into the Windows prefix; scripts/build-windows runs the above.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(vastrel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${vastrel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${vastrel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${vastrel_mingw}-windres)
set(CMAKE_AR ${vastrel_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${vastrel_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# The libraries scripts/setup cross-builds, beside the compiler's own.
get_filename_component(vastrel_checkout "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VASTREL_WINDOWS_PREFIX "${vastrel_checkout}/third_party/prefix/windows"
  CACHE PATH "The prefix holding the Windows builds of the third-party libraries")
# try_compile projects see the toolchain file again, without the cache.
set(ENV{VASTREL_WINDOWS_PREFIX} "${VASTREL_WINDOWS_PREFIX}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VASTREL_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${VASTREL_WINDOWS_PREFIX}" /usr/${vastrel_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the Windows prefix's .pc files only, never the host's.
# The libraries' own install steps write the prefix they were built in into
# their .pc files as an absolute path; a prefix moved or shared through a
# link since then would send the build to a folder that is gone. The build
# reads copies of them instead, each with the prefix it records replaced by
# the prefix as it is now. Only the build's own run of this file makes them:
# try_compile projects read it again inside their own folders, and inherit
# the environment set here.
get_property(vastrel_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT vastrel_in_try_compile)
  set(vastrel_pc_dir "${CMAKE_BINARY_DIR}/windows-pkgconfig")
  file(GLOB vastrel_pc_files "${VASTREL_WINDOWS_PREFIX}/lib/pkgconfig/*.pc"
    "${VASTREL_WINDOWS_PREFIX}/share/pkgconfig/*.pc")
  foreach(vastrel_pc IN LISTS vastrel_pc_files)
    file(READ "${vastrel_pc}" vastrel_pc_text)
    # The recorded prefix: its own line, or else the folder above libdir.
    if(vastrel_pc_text MATCHES "(^|\n)prefix=([^\n]*)")
      set(vastrel_pc_recorded "${CMAKE_MATCH_2}")
    elseif(vastrel_pc_text MATCHES "(^|\n)libdir=(/[^\n]*)/lib(\n|$)")
      set(vastrel_pc_recorded "${CMAKE_MATCH_2}")
    else()
      set(vastrel_pc_recorded "")
    endif()
    if(vastrel_pc_recorded MATCHES "^/")
      string(REPLACE "${vastrel_pc_recorded}" "${VASTREL_WINDOWS_PREFIX}" vastrel_pc_text "${vastrel_pc_text}")
    endif()
    get_filename_component(vastrel_pc_name "${vastrel_pc}" NAME)
    # Written only when changed, so that nothing depending on it rebuilds.
    set(vastrel_pc_old "")
    if(EXISTS "${vastrel_pc_dir}/${vastrel_pc_name}")
      file(READ "${vastrel_pc_dir}/${vastrel_pc_name}" vastrel_pc_old)
    endif()
    if(NOT vastrel_pc_old STREQUAL vastrel_pc_text)
      file(WRITE "${vastrel_pc_dir}/${vastrel_pc_name}" "${vastrel_pc_text}")
    endif()
  endforeach()
  set(ENV{PKG_CONFIG_LIBDIR} "${vastrel_pc_dir}")
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Tests, case listings and generators built for Windows run under Wine, in a
# prefix of the build's own (cmake/vastrel-wine makes it at first use).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/vastrel-wine")
