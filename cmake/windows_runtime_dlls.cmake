# Install step of the Windows game (see windows_install.cmake): copies beside the program every
# DLL that it and its plugins import, found among the build's libraries, and fails on an
# import that is neither found there nor one of Windows' own.

# What every Windows 10 and later has in System32: the program may import these, nothing
# else it does not bring. (api-ms-/ext-ms- are Windows' API sets.)
set(tavimo_windows_dlls
  advapi32 authz bcrypt cfgmgr32 comctl32 comdlg32 crypt32 d2d1 d3d9 d3d11 d3d12 dwmapi
  dwrite dxgi gdi32 gdiplus imm32 iphlpapi kernel32 mpr msvcrt netapi32 ntdll ole32 oleaut32
  opengl32 rpcrt4 secur32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version
  winmm winspool ws2_32 wtsapi32)
list(JOIN tavimo_windows_dlls "|" tavimo_windows_names)
set(tavimo_windows_regex "^((${tavimo_windows_names})\\.(dll|drv)|(api|ext)-ms-win-.*\\.dll)$")

# CMake looks PE imports up by their lower-case names, as Windows' file system would match
# them; on this case-sensitive one, a folder of lower-case links to the DLLs stands in.
file(REMOVE_RECURSE "${tavimo_lookup}")
file(MAKE_DIRECTORY "${tavimo_lookup}")
foreach(dir IN LISTS tavimo_dirs)
  file(GLOB dlls "${dir}/*.dll" "${dir}/*.DLL")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" lower)
    if(NOT EXISTS "${tavimo_lookup}/${lower}") # the first folder in the list wins, as it would on the path
      file(CREATE_LINK "${dll}" "${tavimo_lookup}/${lower}" SYMBOLIC)
    endif()
  endforeach()
endforeach()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${tavimo_program}
  MODULES ${tavimo_modules}
  DIRECTORIES "${tavimo_lookup}"
  RESOLVED_DEPENDENCIES_VAR tavimo_links
  UNRESOLVED_DEPENDENCIES_VAR tavimo_unresolved
  CONFLICTING_DEPENDENCIES_PREFIX tavimo_conflict)
set(tavimo_found)
foreach(link IN LISTS tavimo_links)
  file(REAL_PATH "${link}" real)
  list(APPEND tavimo_found "${real}")
endforeach()

set(tavimo_unknown)
foreach(name IN LISTS tavimo_unresolved)
  string(TOLOWER "${name}" lower)
  if(NOT lower MATCHES "${tavimo_windows_regex}")
    list(APPEND tavimo_unknown "${name}")
  endif()
endforeach()
# A DLL found in the build's folders that has Windows' name would shadow Windows' own.
foreach(path IN LISTS tavimo_found)
  get_filename_component(name "${path}" NAME)
  string(TOLOWER "${name}" lower)
  if(lower MATCHES "${tavimo_windows_regex}")
    list(APPEND tavimo_unknown "${name} (found as ${path}, but it is Windows' own)")
  endif()
endforeach()
if(tavimo_conflict_FILENAMES)
  foreach(name IN LISTS tavimo_conflict_FILENAMES)
    list(APPEND tavimo_unknown "${name} (found in more than one place: ${tavimo_conflict_${name}})")
  endforeach()
endif()
if(tavimo_unknown)
  list(JOIN tavimo_unknown "\n  " listed)
  message(FATAL_ERROR "The Windows game imports DLLs that are neither shipped nor part of Windows:\n  ${listed}\n"
                      "searched: ${tavimo_dirs}")
endif()

set(tavimo_dest "${CMAKE_INSTALL_PREFIX}/${tavimo_bindir}")
file(INSTALL DESTINATION "${tavimo_dest}" TYPE SHARED_LIBRARY FILES ${tavimo_found})

# cmake --install --strip strips the program; the DLLs and plugins copied here likewise.
if(CMAKE_INSTALL_DO_STRIP AND CMAKE_STRIP)
  set(tavimo_shipped)
  foreach(path IN LISTS tavimo_found)
    get_filename_component(name "${path}" NAME)
    list(APPEND tavimo_shipped "$ENV{DESTDIR}${tavimo_dest}/${name}")
  endforeach()
  foreach(path IN LISTS tavimo_modules)
    get_filename_component(dir "${path}" DIRECTORY)
    get_filename_component(kind "${dir}" NAME)
    get_filename_component(name "${path}" NAME)
    list(APPEND tavimo_shipped "$ENV{DESTDIR}${tavimo_dest}/${kind}/${name}")
  endforeach()
  foreach(file IN LISTS tavimo_shipped)
    execute_process(COMMAND "${CMAKE_STRIP}" --strip-unneeded "${file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${file}")
    endif()
  endforeach()
endif()
