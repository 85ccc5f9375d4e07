cmake_minimum_required(VERSION 3.25)
# Includes run one way: each folder of the product includes only its own layer's folders and those
# of the layers it uses, as cmake/layers.cmake lists them; every folder of the product is named
# there; and docs/structure.dot draws that list.
# Run as: cmake -DSOURCE_DIR=<checkout> -P test_include_rules.cmake
# With -DWRITE_DOT=ON it writes docs/structure.dot anew instead of comparing it
# (then: dot -Tsvg docs/structure.dot -o docs/structure.svg).
include(${SOURCE_DIR}/cmake/layers.cmake)

set(broken "")
set(named "")
foreach(layer IN LISTS TAVIMO_LAYERS)
  list(APPEND named ${TAVIMO_LAYER_${layer}_FOLDERS})
endforeach()

# A folder the list does not name would be checked against nothing: every folder with a source
# file, outside the build folders and those that hold no product code, must be some layer's.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(top IN LISTS top_entries)
  # A build tree may sit inside the checkout under any name (dpkg-buildpackage makes obj-<triplet>/):
  # CMake's cache marks it.
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${top}" OR top MATCHES "^(\\.|build)" OR "${top}/" IN_LIST TAVIMO_NOT_PRODUCT_FOLDERS
     OR EXISTS "${SOURCE_DIR}/${top}/CMakeCache.txt")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp" "${SOURCE_DIR}/${top}/*.in")
  foreach(source IN LISTS sources)
    string(REGEX REPLACE "[^/]+$" "" folder "${source}")
    if(NOT folder IN_LIST named)
      list(APPEND broken "${source} is in ${folder}, a folder no layer of cmake/layers.cmake names")
    endif()
  endforeach()
endforeach()

foreach(layer IN LISTS TAVIMO_LAYERS)
  set(allowed ${TAVIMO_LAYER_${layer}_FOLDERS})
  foreach(used IN LISTS TAVIMO_LAYER_${layer}_USES TAVIMO_LAYER_${layer}_UP)
    list(APPEND allowed ${TAVIMO_LAYER_${used}_FOLDERS})
  endforeach()
  foreach(folder IN LISTS TAVIMO_LAYER_${layer}_FOLDERS)
    file(GLOB sources "${SOURCE_DIR}/${folder}*.h" "${SOURCE_DIR}/${folder}*.cpp" "${SOURCE_DIR}/${folder}*.in")
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" includes REGEX "^#include \"[^\"]+\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*$" "\\1" included "${line}")
        # The folder the included file lives in, as written ("sound/mixer.h" -> "sound/").
        string(REGEX REPLACE "[^/]+$" "" included_folder "${included}")
        if(NOT included_folder IN_LIST allowed)
          file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
          list(APPEND broken "${shown} includes ${included}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# The drawing: one box per layer, an arrow to each layer it uses.
set(dot "// Written from cmake/layers.cmake by tests/layers/test_include_rules.cmake -DWRITE_DOT=ON: the folders,\n")
string(APPEND dot "// their libraries, and which may include which; arrows point at what is included.\n")
string(APPEND dot "// Drawn with: dot -Tsvg docs/structure.dot -o docs/structure.svg\n")
string(APPEND dot "digraph tavimo {\n")
string(APPEND dot "  rankdir=TB; node [shape=box, style=\"rounded,filled\", fillcolor=\"#fff7d6\", fontname=\"Helvetica\"];\n")
string(APPEND dot "  edge [color=\"#4a6a2a\"];\n")
set(edges "")
foreach(layer IN LISTS TAVIMO_LAYERS)
  list(JOIN TAVIMO_LAYER_${layer}_FOLDERS " + " folders)
  set(fill "")
  if(layer STREQUAL "board" OR layer STREQUAL "flow")
    set(fill ", fillcolor=\"#dff0c8\"")
  endif()
  string(APPEND dot "  ${layer} [label=\"${folders}\\ntavimo_${layer}\\n${TAVIMO_LAYER_${layer}_HOLDS}\"${fill}];\n")
  foreach(used IN LISTS TAVIMO_LAYER_${layer}_USES)
    string(APPEND edges "  ${layer} -> ${used};\n")
  endforeach()
  foreach(used IN LISTS TAVIMO_LAYER_${layer}_UP)
    string(APPEND edges "  ${layer} -> ${used} [style=dashed, color=\"#a04020\", label=\"${TAVIMO_LAYER_${layer}_UP_WHY}\", fontname=\"Helvetica\", fontsize=10];\n")
  endforeach()
endforeach()
string(APPEND dot "${edges}}\n")

set(dot_file "${SOURCE_DIR}/docs/structure.dot")
if(WRITE_DOT)
  file(WRITE "${dot_file}" "${dot}")
else()
  file(READ "${dot_file}" committed)
  if(NOT committed STREQUAL dot)
    list(APPEND broken "docs/structure.dot does not draw cmake/layers.cmake: write it anew with -DWRITE_DOT=ON")
  endif()
endif()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes against the folders' order:\n  ${text}")
endif()
