cmake_minimum_required(VERSION 3.25)
# debian/copyright says what the sources say: the AppStream data under its own metadata licence,
# everything else under the project's, each licence with its text; and licensecheck (where it is
# installed) finds no other licence in the sources.
# Run as: cmake -DSOURCE_DIR=<checkout> -P test_copyright.cmake
set(broken "")
file(READ "${SOURCE_DIR}/packaging/tavimo.metainfo.xml.in" metainfo)
string(REGEX MATCH "<metadata_license>([^<]+)</metadata_license>" _ "${metainfo}")
set(metadata_license "${CMAKE_MATCH_1}")
string(REGEX MATCH "<project_license>([^<]+)</project_license>" _ "${metainfo}")
set(project_license "${CMAKE_MATCH_1}")
# Debian's short name for the licence SPDX calls MIT.
if(project_license STREQUAL "MIT")
  set(project_license "Expat")
endif()

# The stanzas, one per blank-line-separated paragraph: Files: lines and their License: name.
file(READ "${SOURCE_DIR}/debian/copyright" copyright)
string(REPLACE ";" "," copyright "${copyright}")
string(REGEX REPLACE "\n[ \t]*\n" ";" paragraphs "${copyright}")
set(licence_texts "")
foreach(paragraph IN LISTS paragraphs)
  string(REGEX MATCH "(^|\n)License: ([^\n]+)" _ "${paragraph}")
  set(licence "${CMAKE_MATCH_2}")
  if(paragraph MATCHES "(^|\n)Files: ([^\n]+)")
    string(REGEX REPLACE "[ \t]+" ";" files "${CMAKE_MATCH_2}")
    foreach(f IN LISTS files)
      set(licence_of_${f} "${licence}")
    endforeach()
  elseif(licence AND paragraph MATCHES "\n ")
    list(APPEND licence_texts "${licence}")
  endif()
endforeach()

if(NOT licence_of_* STREQUAL project_license)
  list(APPEND broken "debian/copyright: Files: * is '${licence_of_*}', the project's licence is ${project_license}")
endif()
if(NOT licence_of_packaging/tavimo.metainfo.xml.in STREQUAL metadata_license)
  list(APPEND broken "debian/copyright: the AppStream data (packaging/tavimo.metainfo.xml.in) is under '${licence_of_packaging/tavimo.metainfo.xml.in}', it says ${metadata_license}")
endif()
foreach(licence IN ITEMS ${project_license} ${metadata_license})
  if(NOT licence IN_LIST licence_texts)
    list(APPEND broken "debian/copyright has no License: ${licence} paragraph with its text")
  endif()
endforeach()

# Any other licence named in a source file would need a stanza of its own.
find_program(LICENSECHECK licensecheck)
if(LICENSECHECK)
  execute_process(COMMAND ${LICENSECHECK} --recursive --check ".*"
                          --ignore "^\\./(build[^/]*|obj-[^/]*|\\.git)/|\\.(png|wav|mid|pix)$" .
                  WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE found RESULT_VARIABLE rc)
  string(REPLACE ";" "," found "${found}")
  string(REPLACE "\n" ";" found "${found}")
  foreach(line IN LISTS found)
    if(line STREQUAL "" OR line MATCHES ": (\\*No copyright\\* )?UNKNOWN( \\[generated file\\])?$"
       OR line MATCHES "^\\./debian/copyright: " OR line MATCHES "^\\./LICENSE: MIT License$")
      continue()
    endif()
    list(APPEND broken "licensecheck: ${line} (not in debian/copyright)")
  endforeach()
else()
  message(STATUS "licensecheck is not installed: only debian/copyright checked (scripts/install-deps.sh installs it)")
endif()

if(broken)
  list(JOIN broken "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "debian/copyright: ${project_license} for the sources, ${metadata_license} for the AppStream data")
