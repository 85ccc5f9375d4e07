# Cross-compiling for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Programs built this way run here under Wine, which is also the emulator CTest uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVIMO_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model first: with the win32 one, std::thread and std::mutex are missing.
find_program(CMAKE_C_COMPILER NAMES ${TAVIMO_MINGW_TRIPLE}-gcc-posix ${TAVIMO_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TAVIMO_MINGW_TRIPLE}-g++-posix ${TAVIMO_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TAVIMO_MINGW_TRIPLE}-windres)

# Libraries and packages (Qt, SDL2 for Windows) come from the target's root or
# CMAKE_PREFIX_PATH, never from the build machine; programs run here.
# Each folder of CMAKE_PREFIX_PATH (a Qt or SDL2 kit for MinGW) is a root of its own.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVIMO_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(TAVIMO_WINE NAMES wine wine64)
  if(TAVIMO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVIMO_WINE})
  endif()
endif()
