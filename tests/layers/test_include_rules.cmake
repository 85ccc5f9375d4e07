cmake_minimum_required(VERSION 3.25)
# Includes run one way: each folder of the product may include only the folders listed for it
# (its own among them). Run as: cmake -DSOURCE_DIR=<checkout> -P test_include_rules.cmake
# board/ and flow/ are one library, the core: the board calls the outlet and reads Program.
set(allowed_board "board/;flow/")
set(allowed_flow "flow/;board/")
set(allowed_audio "audio/")
set(allowed_assets "assets/;board/")
set(allowed_desktop "desktop/")
set(allowed_ui_drawing "ui/drawing/;desktop/;assets/;board/")
set(allowed_ui_sound "ui/sound/;desktop/;audio/")
# ui/accessibility/ belongs to the windows (one library): what they show, told to a screen reader.
set(allowed_ui "ui/;ui/accessibility/;ui/drawing/;ui/sound/;desktop/;assets/;audio/;board/;flow/")
set(allowed_ui_accessibility "${allowed_ui}")
set(allowed_ui_app "ui/;ui/app/;ui/drawing/;ui/sound/;desktop/;assets/;audio/;board/;flow/")

set(broken "")
foreach(folder board flow audio assets desktop ui/drawing ui/sound ui ui/accessibility ui/app)
  string(REPLACE "/" "_" key "${folder}")
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.in")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*$" "\\1" included "${line}")
      # The folder the included file lives in, as written ("ui/sound/mixer.h" -> "ui/sound/").
      string(REGEX REPLACE "[^/]+$" "" included_folder "${included}")
      if(NOT included_folder IN_LIST allowed_${key})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        list(APPEND broken "${shown} includes ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes against the folders' order:\n  ${text}")
endif()
