# The game as a WebAssembly program for the browser (scripts/web-build.sh makes the site of it).
# Linked as Qt links its own wasm programs: qt_add_executable adds the runtime methods Qt's
# loader calls, without which the program stops as it loads.
qt_add_executable(tavimo main.cpp)
set(tavimo_web_sound ${CMAKE_BINARY_DIR}/sound)
# Read by emcc from a file: a "$" on the link line does not reach it whole through the shell.
set(tavimo_web_library_funcs ${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json)
file(WRITE ${tavimo_web_library_funcs} [=[["$autoResumeAudioContext", "$dynCall"]]=])
target_link_options(tavimo PRIVATE
  # emcc 3.1.6's HTML minifier fails on Qt's page
  -sMINIFY_HTML=0
  # what SDL's audio calls from the page, which the linker does not see
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${tavimo_web_library_funcs}
  # the clips, under /sound in the program's file system, where the game looks first
  "SHELL:--preload-file ${tavimo_web_sound}/bkani.ogg@/sound/bkani.ogg"
  "SHELL:--preload-file ${tavimo_web_sound}/start.wav@/sound/start.wav"
  "SHELL:--preload-file ${tavimo_web_sound}/win.wav@/sound/win.wav"
  # the folders the switches and the records live in, kept by the browser
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/desktop/browser_page.js")
set_property(TARGET tavimo APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/desktop/browser_page.js)

# What the browser needs besides the program: the tune as a recording (no MIDI synthesiser
# there), beside the other clips; the Chinese font (Qt brings none), cut to the game's texts;
# the page and its icons beside the program.
# The SoundFont and the font are the build machine's files, outside the browser's root, where
# this build looks for files otherwise.
find_file(TAVIMO_GM_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(TAVIMO_WQY_MICROHEI wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/web_assets.cmake)
tavimo_render_music(tavimo_web_music MIDI ${tavimo_web_sound}/bkani.mid OUTPUT ${tavimo_web_sound}/bkani.ogg)
add_dependencies(tavimo_web_music tavimo_sound_clips)
add_dependencies(tavimo tavimo_web_music)
set(tavimo_web_font ${CMAKE_CURRENT_BINARY_DIR}/fonts/wqy-microhei-subset.ttf)
tavimo_web_font_subset(tavimo_web_font OUTPUT ${tavimo_web_font})
tavimo_web_bundle_fonts(tavimo FONTS ${tavimo_web_font})
add_dependencies(tavimo tavimo_web_font)
tavimo_web_page(tavimo)
foreach(clip bkani.ogg start.wav win.wav)
  set_property(TARGET tavimo APPEND PROPERTY LINK_DEPENDS ${tavimo_web_sound}/${clip})
endforeach()
# Qt 6.4's browser platform leaves no window with the keyboard after a dialog closes.
target_sources(tavimo PRIVATE ${PROJECT_SOURCE_DIR}/app/browser_keyboard_focus.cpp)
