# Which folder of the product may include which: the one list. The libraries link from it
# (tavimo_layer_links), the test IncludesRunDownTheFolders checks every include against it, and
# docs/structure.dot is written from it (tests/layers/test_include_rules.cmake -DWRITE_DOT=ON).
#
# Layers bottom up. For each: its folders, its library, what it holds (for the drawing), and the
# layers whose headers it includes. Includes run down this list, never up it.
set(TAVIMO_LAYERS core files audio assets desktop drawing sound ui app)

set(TAVIMO_LAYER_core_FOLDERS board/ flow/)
set(TAVIMO_LAYER_core_LIBRARY tavimo_core)
set(TAVIMO_LAYER_core_HOLDS "the rules (no Qt, no SDL)")
set(TAVIMO_LAYER_core_USES "")

set(TAVIMO_LAYER_files_FOLDERS files/)
set(TAVIMO_LAYER_files_LIBRARY tavimo_files)
set(TAVIMO_LAYER_files_HOLDS "opening regular files only (no Qt)")
set(TAVIMO_LAYER_files_USES "")

set(TAVIMO_LAYER_audio_FOLDERS audio/)
set(TAVIMO_LAYER_audio_LIBRARY tavimo_clips)
set(TAVIMO_LAYER_audio_HOLDS "clip checks (no Qt, no SDL)")
set(TAVIMO_LAYER_audio_USES files)

set(TAVIMO_LAYER_assets_FOLDERS assets/)
set(TAVIMO_LAYER_assets_LIBRARY tavimo_art)
set(TAVIMO_LAYER_assets_HOLDS "picture table, built-in art")
set(TAVIMO_LAYER_assets_USES core)

set(TAVIMO_LAYER_desktop_FOLDERS desktop/)
set(TAVIMO_LAYER_desktop_LIBRARY tavimo_desktop)
set(TAVIMO_LAYER_desktop_HOLDS "command line, clip lookup,\\nbest times, addresses, warnings")
set(TAVIMO_LAYER_desktop_USES files)

set(TAVIMO_LAYER_drawing_FOLDERS ui/drawing/)
set(TAVIMO_LAYER_drawing_LIBRARY tavimo_drawing)
set(TAVIMO_LAYER_drawing_HOLDS "Qt surface, pictures, icons")
set(TAVIMO_LAYER_drawing_USES core assets desktop)

set(TAVIMO_LAYER_sound_FOLDERS ui/sound/)
set(TAVIMO_LAYER_sound_LIBRARY tavimo_sound)
set(TAVIMO_LAYER_sound_HOLDS "mixer, media players (SDL)")
set(TAVIMO_LAYER_sound_USES audio desktop)

set(TAVIMO_LAYER_ui_FOLDERS ui/ ui/accessibility/)
set(TAVIMO_LAYER_ui_LIBRARY tavimo_ui)
set(TAVIMO_LAYER_ui_HOLDS "the two windows and their widgets,\\nwhat a screen reader is told")
set(TAVIMO_LAYER_ui_USES core desktop drawing sound)

set(TAVIMO_LAYER_app_FOLDERS ui/app/)
set(TAVIMO_LAYER_app_LIBRARY tavimo_app)
set(TAVIMO_LAYER_app_HOLDS "start-up, main()")
set(TAVIMO_LAYER_app_USES core desktop drawing ui)

# Links `layer`'s library to the libraries of the layers it uses; further arguments (the
# toolkits it needs) are linked too.
function(tavimo_layer_links layer)
  set(libraries "")
  foreach(used IN LISTS TAVIMO_LAYER_${layer}_USES)
    list(APPEND libraries ${TAVIMO_LAYER_${used}_LIBRARY})
  endforeach()
  target_link_libraries(${TAVIMO_LAYER_${layer}_LIBRARY} PUBLIC ${libraries} ${ARGN})
endfunction()
