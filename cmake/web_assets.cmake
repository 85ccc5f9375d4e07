# What the browser build makes at build time besides the program: the Chinese font subset, the
# music rendered to OGG, and the page. Each is a function; the browser build calls them, and the
# desktop tests call the first two to check what they make.
#
#   tavimo_web_font_subset(<target> OUTPUT <font.ttf>)
#       WenQuanYi Micro Hei cut down to printable ASCII and exactly the characters of the string
#       literals in the product's sources (every layer's folders, cmake/layers.cmake), remade
#       whenever a source changes.
#   tavimo_web_bundle_fonts(<executable> FONTS <font.ttf>...)
#       puts the fonts into the program as Qt resources (:/tavimo/fonts/) and links
#       app/bundled_fonts.cpp, which registers them as the application starts.
#   tavimo_render_music(<target> MIDI <tune.mid> OUTPUT <tune.ogg>)
#       the tune played by FluidSynth with the TimGM6mb SoundFont, as the desktop plays it, then
#       encoded by oggenc at quality 3.
#   tavimo_web_page(<executable>)
#       web/index.html and the page's icons beside the program's .js and .wasm.
include_guard(GLOBAL)



# A Python that has the module: Debian's own first, since a python3 earlier on PATH (pyenv, a
# virtual environment) may lack Debian's python3-fonttools.
function(_tavimo_python_with module out)
  if(${out})
    return()
  endif()
  find_program(_tavimo_debian_python python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_program(_tavimo_path_python python3 NO_CMAKE_FIND_ROOT_PATH)
  foreach(candidate IN ITEMS ${_tavimo_debian_python} ${_tavimo_path_python})
    execute_process(COMMAND ${candidate} -c "import ${module}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(NOT failed)
      set(${out} ${candidate} CACHE FILEPATH "A Python with ${module}")
      return()
    endif()
  endforeach()
endfunction()

# Whether this machine can make the browser's assets (the desktop build adds their tests only then).
function(tavimo_web_assets_available out)
  _tavimo_python_with(fontTools TAVIMO_FONTTOOLS_PYTHON)
  find_file(TAVIMO_WQY_MICROHEI wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_program(TAVIMO_FLUIDSYNTH fluidsynth NO_CMAKE_FIND_ROOT_PATH)
  find_program(TAVIMO_OGGENC oggenc NO_CMAKE_FIND_ROOT_PATH)
  find_file(TAVIMO_GM_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(TAVIMO_FONTTOOLS_PYTHON AND TAVIMO_WQY_MICROHEI AND TAVIMO_FLUIDSYNTH AND TAVIMO_OGGENC AND TAVIMO_GM_SOUNDFONT)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The folders whose string literals are the game's texts.
function(tavimo_text_folders out)
  set(folders "")
  foreach(layer IN LISTS TAVIMO_LAYERS)
    foreach(folder IN LISTS TAVIMO_LAYER_${layer}_FOLDERS)
      string(REGEX REPLACE "/$" "" folder "${folder}")
      list(APPEND folders ${CMAKE_SOURCE_DIR}/${folder})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(tavimo_web_font_subset target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT" "")
  _tavimo_python_with(fontTools TAVIMO_FONTTOOLS_PYTHON)
  if(NOT TAVIMO_FONTTOOLS_PYTHON)
    message(FATAL_ERROR "The font subset needs python3-fonttools (scripts/install-deps.sh)")
  endif()
  find_file(TAVIMO_WQY_MICROHEI wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  tavimo_text_folders(folders)
  set(sources "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/text_characters.py)
  get_filename_component(out_dir ${arg_OUTPUT} DIRECTORY)
  set(characters ${arg_OUTPUT}.characters.txt)
  add_custom_command(
    OUTPUT ${arg_OUTPUT} ${characters}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${TAVIMO_FONTTOOLS_PYTHON} ${script} collect ${characters} ${folders}
    # FFTM (FontForge's time stamps) cannot be subset; leaving it out keeps pyftsubset quiet.
    COMMAND ${TAVIMO_FONTTOOLS_PYTHON} -m fontTools.subset ${TAVIMO_WQY_MICROHEI} --font-number=0
            --text-file=${characters} --drop-tables+=FFTM --output-file=${arg_OUTPUT}
    DEPENDS ${sources} ${script} ${TAVIMO_WQY_MICROHEI}
    COMMENT "Cutting WenQuanYi Micro Hei down to the game's texts: ${arg_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${arg_OUTPUT})
endfunction()

function(tavimo_web_bundle_fonts executable)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FONTS")
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  set(files "")
  foreach(font IN LISTS arg_FONTS)
    get_filename_component(name ${font} NAME)
    set_source_files_properties(${font} PROPERTIES QT_RESOURCE_ALIAS ${name} GENERATED TRUE)
    list(APPEND files ${font})
  endforeach()
  qt_add_resources(${executable} tavimo_bundled_fonts PREFIX /tavimo/fonts FILES ${files})
  target_sources(${executable} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../app/bundled_fonts.cpp)
  target_link_libraries(${executable} PRIVATE Qt6::Gui)
endfunction()

function(tavimo_render_music target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MIDI;OUTPUT" "")
  find_program(TAVIMO_FLUIDSYNTH fluidsynth REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  find_program(TAVIMO_OGGENC oggenc REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  find_file(TAVIMO_GM_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(wav ${arg_OUTPUT}.wav)
  get_filename_component(out_dir ${arg_OUTPUT} DIRECTORY)
  add_custom_command(
    OUTPUT ${arg_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    # The desktop's mixer sets FluidSynth's gain to 1.2 at full music volume and scales the OGG
    # by the same volume in the browser, so the tune is rendered at that gain to sound the same.
    # It peaks at about 60 % of full scale: nothing clips.
    COMMAND ${TAVIMO_FLUIDSYNTH} -n -i -q -r 44100 -g 1.2 -F ${wav} ${TAVIMO_GM_SOUNDFONT} ${arg_MIDI}
    COMMAND ${TAVIMO_OGGENC} -Q -q3 -o ${arg_OUTPUT} ${wav}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${wav}
    DEPENDS ${arg_MIDI} ${TAVIMO_GM_SOUNDFONT}
    COMMENT "Rendering ${arg_MIDI} to ${arg_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${arg_OUTPUT})
endfunction()

function(tavimo_web_page executable)
  set(art ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../assets/art/baked)
  set(page ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../web/index.html)
  # Where the program's .js and .wasm are written (the folder that calls this).
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(
    OUTPUT ${dir}/index.html ${dir}/tavimo-48.png ${dir}/tavimo-128.png
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${art}/mainicon48.png ${dir}/tavimo-48.png
    COMMAND ${CMAKE_COMMAND} -E copy ${art}/mainicon128.png ${dir}/tavimo-128.png
    DEPENDS ${page} ${art}/mainicon48.png ${art}/mainicon128.png
    COMMENT "The page and its icons beside the program"
    VERBATIM)
  add_custom_target(${executable}_page ALL DEPENDS ${dir}/index.html ${dir}/tavimo-48.png ${dir}/tavimo-128.png)
endfunction()
