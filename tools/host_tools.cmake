# The generators of a cross-build, as programs of the build machine: taken from
# TAVIMO_HOST_TOOLS_DIR, or built there on the way from this same source tree
# (generators only, with the build machine's compiler and Qt).
set(TAVIMO_HOST_TOOLS_DIR "" CACHE PATH
  "Folder with tavimo_artgen and tavimo_make_sound_clips built for the build machine (empty: build them)")
set(tavimo_generators tavimo_artgen tavimo_make_sound_clips)
set(tavimo_host_suffix "")
if(CMAKE_HOST_WIN32)
  set(tavimo_host_suffix .exe)
endif()

set(tavimo_host_dir ${TAVIMO_HOST_TOOLS_DIR})
if(NOT tavimo_host_dir)
  include(ExternalProject)
  set(tavimo_host_dir ${CMAKE_BINARY_DIR}/host-tools/bin)
  set(tavimo_host_programs ${tavimo_generators})
  list(TRANSFORM tavimo_host_programs PREPEND ${tavimo_host_dir}/)
  list(TRANSFORM tavimo_host_programs APPEND "${tavimo_host_suffix}")
  # One folder for the programs, also where a generator keeps one per configuration.
  set(tavimo_host_config_dirs "")
  get_property(tavimo_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(tavimo_multi_config)
    foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
      list(APPEND tavimo_host_config_dirs -DCMAKE_RUNTIME_OUTPUT_DIRECTORY_${config}=${tavimo_host_dir})
    endforeach()
  endif()
  # Qt for the build machine is where a cross-build's Qt expects it: QT_HOST_PATH.
  ExternalProject_Add(tavimo_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools
    CMAKE_ARGS -DTAVIMO_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${tavimo_host_dir}
               ${tavimo_host_config_dirs}
               -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
               -DCMAKE_PREFIX_PATH=${QT_HOST_PATH}
    BUILD_ALWAYS ON # the host build itself knows whether a generator changed
    BUILD_BYPRODUCTS ${tavimo_host_programs}
    INSTALL_COMMAND "")
endif()

foreach(tool IN LISTS tavimo_generators)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${tavimo_host_dir}/${tool}${tavimo_host_suffix})
  if(TARGET tavimo_host_tools)
    add_dependencies(${tool} tavimo_host_tools)
  endif()
endforeach()
