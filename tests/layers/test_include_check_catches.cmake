cmake_minimum_required(VERSION 3.25)
# The include check against a small checkout of its own, under the real cmake/layers.cmake: a clean
# tree passes, and every way of breaking the list planted in it is reported, each by its file.
# Run as: cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch folder> -P test_include_check_catches.cmake
set(check ${SOURCE_DIR}/tests/layers/test_include_rules.cmake)
set(tree ${WORK_DIR}/checkout)
file(REMOVE_RECURSE ${tree})
file(COPY ${SOURCE_DIR}/cmake/layers.cmake DESTINATION ${tree}/cmake)
file(COPY ${SOURCE_DIR}/docs/structure.dot DESTINATION ${tree}/docs)

function(plant path)
  list(JOIN ARGN "\n" text)
  file(WRITE ${tree}/${path} "${text}\n")
endfunction()

# Includes the list allows, and places the check must leave alone.
plant(board/cells.h "#pragma once" "#include <vector>")
plant(board/board.cpp "#include \"board/cells.h\"" "// #include \"ui/window.h\" is a comment, not an include")
plant(flow/play.cpp "#include \"flow/play.h\"" "#include \"board/cells.h\"" "#include <cstdint>")
plant(ui/window.cpp "#include <QWidget>" "#include <QtCore/qglobal.h>" "#include \"flow/play.h\"" "#include \"ui/drawing/surface.h\"")
plant(ui/drawing/surface.h "#include <QImage>" "#include \"desktop/warning.h\"")
plant(sound/mixer.cpp "#include <SDL.h>" "#include <SDL_mixer.h>" "#include \"desktop/warning.h\"")
plant(desktop/build_settings.h.in "#define TAVIMO_HOME \"@TAVIMO_HOME_PAGE_URL@\"")
plant(app/platform/x11.cpp "#include <xcb/xcb.h>" "#include \"desktop/warning.h\"")
plant(README.md "#include \"ui/window.h\" in a text that is no source")
plant(tests/board/test_board.cpp "#include <QString>" "#include \"ui/window.h\"")
plant(build/release/CMakeCache.txt "")
plant(build/release/ui/moc_window.cpp "#include \"app/main.h\"")
plant(obj-x86_64-linux-gnu/CMakeCache.txt "")
plant(obj-x86_64-linux-gnu/flow/generated.cpp "#include \"ui/window.h\"")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${check}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The clean tree failed the include check:\n${out}")
endif()

# Each planted break: the file, what is in it, and a part of the line the check must report.
set(up "#include \"ui/window.h\"")
set(planted
  "flow/sdl.cpp|#include <SDL2/SDL.h>|flow/sdl.cpp includes <SDL2/SDL.h>, from SDL, which layer flow does not use"
  "flow/sdl_plain.cpp|#include <SDL.h>|flow/sdl_plain.cpp includes <SDL.h>, from SDL"
  "board/qt.h|#include <QString>|board/qt.h includes <QString>, from Qt, which layer board does not use"
  "board/qt_module.cpp|#include <QtCore/QFile>|board/qt_module.cpp includes <QtCore/QFile>, from Qt"
  "board/qt_lower.cpp|#include <qglobal.h>|board/qt_lower.cpp includes <qglobal.h>, from Qt"
  "files/qt.cpp|#include <QFile>|files/qt.cpp includes <QFile>, from Qt, which layer files does not use"
  "ui/sdl.cpp|#include <SDL_mixer.h>|ui/sdl.cpp includes <SDL_mixer.h>, from SDL, which layer ui does not use"
  "ui/sdl_quoted.cpp|#include \"SDL.h\"|ui/sdl_quoted.cpp includes SDL.h"
  "flow/indented.cpp|  ${up}|flow/indented.cpp includes ui/window.h"
  "flow/tabbed.cpp|\t#\tinclude \"ui/window.h\"|flow/tabbed.cpp includes ui/window.h"
  "flow/spaced.cpp|# include \"ui/window.h\"|flow/spaced.cpp includes ui/window.h"
  "flow/angled.cpp|#include <ui/window.h>|flow/angled.cpp includes ui/window.h"
  "flow/relative.cpp|#include \"../ui/window.h\"|flow/relative.cpp includes ../ui/window.h"
  "flow/next.cpp|#include_next \"ui/window.h\"|flow/next.cpp includes ui/window.h"
  "flow/macro.cpp|#include WINDOW_HEADER|flow/macro.cpp: `#include WINDOW_HEADER` is an include the check cannot read"
  "desktop/up.cpp|#include \"records/best_times.h\"|desktop/up.cpp includes records/best_times.h"
  "builder/tool.cc|int main() {}|builder/tool.cc is in builder/, a folder no layer"
  "build-tools/tool.cpp|int main() {}|build-tools/tool.cpp is in build-tools/, a folder no layer"
  "board/inner/deep.cpp|int deep() {}|board/inner/deep.cpp is in board/inner/, a folder no layer"
  "main.cpp|int main() {}|main.cpp is at the top of the checkout"
)
foreach(extension h hh hpp hxx h++ H c cc cp cpp cxx c++ C ipp inl inc tpp tcc txx ixx cppm m mm h.in cpp.in)
  list(APPEND planted "board/up_${extension}.${extension}|${up}|board/up_${extension}.${extension} includes ui/window.h")
endforeach()
foreach(case IN LISTS planted)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(GET fields 1 text)
  plant(${path} "${text}")
endforeach()
plant(docs/structure.dot "digraph tavimo {}")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${check}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
# CMake indents and may break the lines of a message: compare with the spaces run together.
string(REGEX REPLACE "[ \n]+" " " report "${out}")
set(missed "")
if(result EQUAL 0)
  list(APPEND missed "the check passed the tree")
endif()
foreach(case IN LISTS planted "docs/structure.dot|x|docs/structure.dot does not draw cmake/layers.cmake")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 2 expected)
  string(FIND "${report}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND missed "${expected}")
  endif()
endforeach()
# The clean files stay unreported beside the broken ones.
foreach(clean board/cells.h board/board.cpp flow/play.cpp ui/window.cpp ui/drawing/surface.h sound/mixer.cpp
    desktop/build_settings.h.in app/platform/x11.cpp README.md tests/board build/release obj-x86_64-linux-gnu/flow)
  string(FIND "${report}" " ${clean}" at)
  if(NOT at EQUAL -1)
    list(APPEND missed "nothing about ${clean}")
  endif()
endforeach()
if(missed)
  list(JOIN missed "\n  " text)
  message(FATAL_ERROR "The include check did not report:\n  ${text}\nIt said:\n${out}")
endif()
