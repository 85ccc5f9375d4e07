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
foreach(clip bkani.ogg start.wav win.wav)
  set_property(TARGET tavimo APPEND PROPERTY LINK_DEPENDS ${tavimo_web_sound}/${clip})
endforeach()
