# The Windows game is one folder that runs as it is: tavimo.exe, its clips in sound\, Qt's
# platform and style plugins, Qt's Chinese translation, and every DLL that the program and
# the plugins import. The DLLs are found at install time from what the files really import;
# an import that is neither found among the build's libraries nor part of Windows stops the install.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)

# MinGW's own runtime DLLs, wherever this compiler keeps them.
set(tavimo_runtime_dirs)
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
    get_filename_component(dir "${found}" DIRECTORY)
    list(APPEND tavimo_runtime_dirs "${dir}")
  endif()
endforeach()
list(REMOVE_DUPLICATES tavimo_runtime_dirs)
if(NOT CMAKE_OBJDUMP)
  find_program(CMAKE_OBJDUMP NAMES ${TAVIMO_MINGW_TRIPLE}-objdump objdump REQUIRED)
endif()

# Qt's own Chinese translation (its dialogs' buttons, its shortcuts' names): architecture
# independent, so the build machine's copy (qt6-translations-l10n) is the one shipped.
find_file(TAVIMO_QT_ZH_CN_QM qtbase_zh_CN.qm
  PATHS ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAVIMO_QT_ZH_CN_QM)
  message(FATAL_ERROR "qtbase_zh_CN.qm not found (Debian: qt6-translations-l10n); set TAVIMO_QT_ZH_CN_QM to it")
endif()

set(tavimo_plugins
  platforms $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
  styles $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
install(FILES ${TAVIMO_QT_ZH_CN_QM} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)

install(CODE "
  set(tavimo_program [[$<TARGET_FILE:tavimo>]])
  set(tavimo_modules [[$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>]] [[$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>]])
  set(tavimo_dirs [[$<TARGET_FILE_DIR:Qt6::Core>]] [[$<TARGET_FILE_DIR:SDL2::SDL2>]] [[$<TARGET_FILE_DIR:SDL2_mixer::SDL2_mixer>]] ${tavimo_runtime_dirs})
  set(tavimo_bindir [[${CMAKE_INSTALL_BINDIR}]])
  set(tavimo_lookup [[${CMAKE_BINARY_DIR}/windows-dll-lookup]])
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND [[${CMAKE_OBJDUMP}]])
  set(CMAKE_STRIP [[${CMAKE_STRIP}]])
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows_runtime_dlls.cmake)
