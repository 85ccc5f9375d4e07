# Which folder of the product may include which: the one list. The libraries link from it
# (tavimo_layer_links), the test IncludesRunDownTheFolders checks every include against it, and
# docs/structure.dot is written from it (tests/layers/test_include_rules.cmake -DWRITE_DOT=ON).
#
# One name for each: layer NAME is the folder NAME/ (or a folder ending in NAME/), defined by that
# folder's CMakeLists.txt as the library tavimo_NAME. Layers bottom up. For each: its folders (the
# first is its own; any further ones are rooms of it, built into the same library), what it holds
# (for the drawing), the layers below it whose headers it includes, and the toolkits whose
# headers it includes (_TOOLKITS: Qt, SDL; none when unset). Includes run down this list, never up
# it, except along an edge named in _UP with its reason in _UP_WHY.
set(TAVIMO_LAYERS board flow files audio assets desktop records drawing sound ui platform app)

# Folders of the checkout that hold no product code: the include check skips them, and fails on
# any other folder with a source file that no layer names.
set(TAVIMO_NOT_PRODUCT_FOLDERS tests/ tools/ bench/ packaging/ debian/ docs/ scripts/ cmake/)

set(TAVIMO_LAYER_board_FOLDERS board/)
set(TAVIMO_LAYER_board_HOLDS "the board data, the painter list, the hint\\n(no Qt, no SDL)")
set(TAVIMO_LAYER_board_USES "")
# The progress, the painter, the clearing cue and the seed its rules reach are handed in from
# above (board/surroundings.h): the board includes nothing of flow/.

set(TAVIMO_LAYER_flow_FOLDERS flow/)
set(TAVIMO_LAYER_flow_HOLDS "program-wide state, play (the player's input),\\ntimers, game flow, the outlet (no Qt, no SDL)")
set(TAVIMO_LAYER_flow_USES board)

set(TAVIMO_LAYER_files_FOLDERS files/)
set(TAVIMO_LAYER_files_HOLDS "opening regular files only (no Qt)")
set(TAVIMO_LAYER_files_USES "")

set(TAVIMO_LAYER_audio_FOLDERS audio/)
set(TAVIMO_LAYER_audio_HOLDS "clip checks (no Qt, no SDL)")
set(TAVIMO_LAYER_audio_USES files)

set(TAVIMO_LAYER_assets_FOLDERS assets/)
set(TAVIMO_LAYER_assets_HOLDS "picture table, built-in art")
set(TAVIMO_LAYER_assets_USES board)
set(TAVIMO_LAYER_assets_TOOLKITS Qt)

set(TAVIMO_LAYER_desktop_FOLDERS desktop/)
set(TAVIMO_LAYER_desktop_HOLDS "command line, console, clip lookup, settings,\\nstandard folders, addresses, warnings")
set(TAVIMO_LAYER_desktop_USES files)
set(TAVIMO_LAYER_desktop_TOOLKITS Qt)

set(TAVIMO_LAYER_records_FOLDERS records/)
set(TAVIMO_LAYER_records_HOLDS "best times: the table, its file,\\ncareful writes, the lock")
set(TAVIMO_LAYER_records_USES files desktop)
set(TAVIMO_LAYER_records_TOOLKITS Qt)

set(TAVIMO_LAYER_drawing_FOLDERS ui/drawing/)
set(TAVIMO_LAYER_drawing_HOLDS "Qt surface, pictures, icons")
set(TAVIMO_LAYER_drawing_USES board assets desktop)
set(TAVIMO_LAYER_drawing_TOOLKITS Qt)

set(TAVIMO_LAYER_sound_FOLDERS sound/)
set(TAVIMO_LAYER_sound_HOLDS "mixer, media players (SDL)")
set(TAVIMO_LAYER_sound_USES audio desktop)
set(TAVIMO_LAYER_sound_TOOLKITS SDL)

set(TAVIMO_LAYER_ui_FOLDERS ui/ ui/board_view/ ui/toolbar/ ui/dialogs/ ui/accessibility/)
set(TAVIMO_LAYER_ui_HOLDS "the main window and its rooms: board view,\\ntoolbar, dialogs, accessibility")
set(TAVIMO_LAYER_ui_USES board flow desktop records drawing sound)
set(TAVIMO_LAYER_ui_TOOLKITS Qt)

set(TAVIMO_LAYER_platform_FOLDERS app/platform/)
set(TAVIMO_LAYER_platform_HOLDS "the platform checks before Qt starts")
set(TAVIMO_LAYER_platform_USES desktop)
set(TAVIMO_LAYER_platform_TOOLKITS Qt)

set(TAVIMO_LAYER_app_FOLDERS app/)
set(TAVIMO_LAYER_app_HOLDS "start-up, main()")
set(TAVIMO_LAYER_app_USES flow desktop drawing ui platform)
set(TAVIMO_LAYER_app_TOOLKITS Qt)

# Links `layer`'s library to the libraries of the layers it uses (and the one it reaches up to);
# further arguments (the toolkits it needs) are linked too.
function(tavimo_layer_links layer)
  set(libraries "")
  foreach(used IN LISTS TAVIMO_LAYER_${layer}_USES TAVIMO_LAYER_${layer}_UP)
    list(APPEND libraries tavimo_${used})
  endforeach()
  target_link_libraries(tavimo_${layer} PUBLIC ${libraries} ${ARGN})
endfunction()
