# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, for std::thread).
# HEARTSTAGE_WINDOWS_PREFIXES (a ;-list, from the environment or the command line) adds the folders the
# cross-built libraries were installed into, searched as if they were the target's own system.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(toolchain_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${toolchain_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${toolchain_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${toolchain_prefix}-windres)
if(NOT HEARTSTAGE_WINDOWS_PREFIXES AND DEFINED ENV{HEARTSTAGE_WINDOWS_PREFIXES})
  set(HEARTSTAGE_WINDOWS_PREFIXES "$ENV{HEARTSTAGE_WINDOWS_PREFIXES}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_prefix} ${HEARTSTAGE_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
