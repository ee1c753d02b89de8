# Compiler settings shared by every target of the project.
#
# Game arithmetic must give the same bits on every computer, so the compiler
# may neither contract a*b+c into a fused multiply-add nor relax IEEE rules.

# Which half of each system service the build takes: the platform folders
# hold a posix_*.cpp and a windows_*.cpp of every service with one header.
# The choice is made here, once, never by #ifdef inside game code.
if(WIN32)
  set(vastrel_default_system windows)
else()
  set(vastrel_default_system posix)
endif()
set(VASTREL_SYSTEM ${vastrel_default_system} CACHE STRING
  "The system family whose platform sources are built: posix or windows")
set_property(CACHE VASTREL_SYSTEM PROPERTY STRINGS posix windows)
if(NOT VASTREL_SYSTEM MATCHES "^(posix|windows)$")
  message(FATAL_ERROR "VASTREL_SYSTEM is \"${VASTREL_SYSTEM}\": posix or windows")
endif()
if((VASTREL_SYSTEM STREQUAL "windows") AND NOT WIN32)
  message(FATAL_ERROR "VASTREL_SYSTEM=windows needs a Windows compiler (cmake/toolchain-windows-x86_64.cmake)")
endif()

# Paths the build hands to the programs it runs (test data, generated
# files, the programs under test), as those programs read them: a Windows
# program under Wine sees the host's root as drive Z:.
set(VASTREL_RUNTIME_PATH_PREFIX "")
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(VASTREL_RUNTIME_PATH_PREFIX "Z:")
endif()

add_library(vastrel_options INTERFACE)
target_compile_options(vastrel_options INTERFACE
  -Wall -Wextra
  -ffp-contract=off
  -fno-fast-math
)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 warns about std::variant and std::optional copies that cannot happen.
  target_compile_options(vastrel_options INTERFACE -Wno-maybe-uninitialized)
endif()

if(WIN32)
  # Windows 10 and later, the wide-character API throughout, and none of
  # <windows.h>'s min/max macros or its rarely used headers.
  target_compile_definitions(vastrel_options INTERFACE
    _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
  # One file a program: the compiler's runtime (libgcc, libstdc++,
  # winpthread) linked in, no DLL of its beside the programs.
  target_link_options(vastrel_options INTERFACE -static -static-libgcc -static-libstdc++)
  # The main thread's stack as large as Linux gives it (8 MiB, reserved,
  # not committed): the script machine's recursion guard allows 4 MiB of C
  # stack by default, and the linker's own reservation is 2 MiB.
  target_link_options(vastrel_options INTERFACE -Wl,--stack,8388608)
  # Thread-local objects destroyed before their storage is freed when a
  # thread ends (src/core/platform/windows_thread_exit.cpp): its file is
  # pulled into every program by this symbol.
  target_link_options(vastrel_options INTERFACE -Wl,--undefined=vastrelThreadExitOrder)
  # Static libraries only, for the same reason: MinGW-w64's sysroot holds
  # import libraries (libz.dll.a) beside the static ones, and CMake's
  # Windows platform files would take those first.
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 warns of overlapping copies inside libstdc++'s own string code
    # when it inlines it at -O2: a known false positive of that release.
    target_compile_options(vastrel_options INTERFACE -Wno-restrict)
  endif()
endif()

if(VASTREL_SANITIZE)
  target_compile_options(vastrel_options INTERFACE
    -fsanitize=${VASTREL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(vastrel_options INTERFACE -fsanitize=${VASTREL_SANITIZE})
  # The undefined-behaviour checks keep a record per check site, which in a
  # position-independent program is millions of relocations (340 MB in the
  # largest test program) that the loader applies at every start: programs
  # linked at a fixed address start in half the time. The thread sanitizer
  # wants position-independent programs, so it keeps them.
  if(NOT VASTREL_SANITIZE MATCHES "thread")
    target_link_options(vastrel_options INTERFACE -no-pie)
  endif()
endif()

if(VASTREL_FUZZ)
  # Coverage instrumentation for every library the fuzz targets reach.
  target_compile_options(vastrel_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Debug information is most of a build's size (a whole tree took 12 GB):
# compressed, objects and programs take under half, at no measurable cost to
# build time. Debuggers and the sanitizers' symbolizer read it as it is.
# MinGW's linker cannot write compressed sections into a PE file.
include(CheckCXXCompilerFlag)
if(NOT WIN32)
  check_cxx_compiler_flag(-gz=zlib VASTREL_HAS_COMPRESSED_DEBUG)
endif()
if(VASTREL_HAS_COMPRESSED_DEBUG)
  target_compile_options(vastrel_options INTERFACE -gz=zlib)
  target_link_options(vastrel_options INTERFACE -gz=zlib)
endif()

# The system linker took 40 s and 3.9 GB to link the largest test program
# under the sanitizers; lld links it in a quarter of the time, and the links
# of the test programs are most of the end of a full build.
# The Windows build keeps MinGW-w64's own linker, the one its runtime is
# built and tested with.
include(CheckLinkerFlag)
if(NOT WIN32)
  check_linker_flag(CXX -fuse-ld=lld VASTREL_HAS_LLD)
endif()
if(VASTREL_HAS_LLD)
  target_link_options(vastrel_options INTERFACE -fuse-ld=lld)
endif()
