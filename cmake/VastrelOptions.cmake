# Compiler settings shared by every target of the project.
#
# Game arithmetic must give the same bits on every computer, so the compiler
# may neither contract a*b+c into a fused multiply-add nor relax IEEE rules.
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
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz=zlib VASTREL_HAS_COMPRESSED_DEBUG)
if(VASTREL_HAS_COMPRESSED_DEBUG)
  target_compile_options(vastrel_options INTERFACE -gz=zlib)
  target_link_options(vastrel_options INTERFACE -gz=zlib)
endif()

# The system linker took 40 s and 3.9 GB to link the largest test program
# under the sanitizers; lld links it in a quarter of the time, and the links
# of the test programs are most of the end of a full build.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VASTREL_HAS_LLD)
if(VASTREL_HAS_LLD)
  target_link_options(vastrel_options INTERFACE -fuse-ld=lld)
endif()

# Which half of each system service the build takes: the platform folders
# hold a posix_*.cpp and a windows_*.cpp of every service with one header.
if(NOT DEFINED VASTREL_SYSTEM)
  if(WIN32)
    set(VASTREL_SYSTEM windows)
  else()
    set(VASTREL_SYSTEM posix)
  endif()
endif()
