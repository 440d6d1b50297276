# Cross-building for 64-bit Windows with Debian's mingw-w64, the POSIX-threads
# flavour (std::thread and std::mutex need it), and running what it builds under
# wine. The libraries come from a prefix that tools/windows/build-libraries.sh
# fills: give it as -DFACETRAGLASS_WINDOWS_PREFIX=DIR or in the environment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triplet}-ranlib CACHE FILEPATH "")

if(NOT FACETRAGLASS_WINDOWS_PREFIX AND DEFINED ENV{FACETRAGLASS_WINDOWS_PREFIX})
  set(FACETRAGLASS_WINDOWS_PREFIX "$ENV{FACETRAGLASS_WINDOWS_PREFIX}")
endif()
# try_compile projects read this file again and need the prefix as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FACETRAGLASS_WINDOWS_PREFIX)

# Headers and libraries only from the prefix and Debian's mingw-w64 packages
# (zlib among them), never the host's; programs (pkg-config, wine) from the host.
set(CMAKE_FIND_ROOT_PATH ${FACETRAGLASS_WINDOWS_PREFIX} /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's zlib for mingw comes as a DLL too; the programs carry their libraries.
set(ZLIB_USE_STATIC_LIBS ON)
if(FACETRAGLASS_WINDOWS_PREFIX)
  # pkg-config sees the prefix's .pc files and nothing of the host's.
  set(ENV{PKG_CONFIG_LIBDIR} "${FACETRAGLASS_WINDOWS_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# ctest and GoogleTest's test discovery run the programs through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run.sh)
