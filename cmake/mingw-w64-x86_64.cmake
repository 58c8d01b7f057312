# Cross-compiling Tillora for 64-bit Windows with Debian's mingw-w64 gcc. The posix-threads
# variant, because googletest's headers use std::mutex and std::condition_variable, which
# the win32-threads variant of this gcc does not have; Tillora itself starts no threads.
# Its winpthread runtime is linked statically with the rest (see -static in the top-level
# CMakeLists.txt), so Tillora.exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)

# Headers and libraries come from the mingw-w64 tree only, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The test programs are Windows programs: ctest starts each through this wrapper, which
# runs it under Wine in a prefix inside the build tree, on a private Xvfb display, in a
# Wine virtual desktop.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-run.sh)
