# The application id: the home page's host name reversed (reverse-DNS), ending in the game's name.
#   tavimo_application_id(<out-var> <error-var> <home page address>)
# <out-var> is empty and <error-var> says why when the address has no usable host.
#   https://tavimo.example.org/      -> org.example.tavimo
#   https://www.example.org/games/   -> org.example.tavimo
#   https://my-games.example.net/    -> net.example.my_games.tavimo
function(tavimo_application_id out error url)
  set(${out} "" PARENT_SCOPE)
  set(${error} "" PARENT_SCOPE)
  if(NOT url MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://([^/?#@]*@)?([^/:?#]+)")
    set(${error} "no host name in the home page address '${url}'" PARENT_SCOPE)
    return()
  endif()
  string(TOLOWER "${CMAKE_MATCH_2}" host)
  string(REGEX REPLACE "\\.$" "" host "${host}") # a fully qualified name's final dot
  string(REPLACE "." ";" labels "${host}")
  list(REVERSE labels)
  # www names the web server, not whose game it is.
  list(GET labels -1 last)
  if(last STREQUAL "www")
    list(REMOVE_AT labels -1)
  endif()
  set(parts "")
  foreach(label IN LISTS labels)
    # Desktop and D-Bus names take letters, digits and underscores, and no
    # element may start with a digit.
    string(REPLACE "-" "_" label "${label}")
    if(label MATCHES "^[0-9]")
      set(label "_${label}")
    endif()
    if(NOT label MATCHES "^[a-z_][a-z0-9_]*$")
      set(${error} "the host name '${host}' of '${url}' cannot form an application id" PARENT_SCOPE)
      return()
    endif()
    list(APPEND parts "${label}")
  endforeach()
  list(LENGTH parts count)
  if(count LESS 2)
    set(${error} "the host name '${host}' of '${url}' has no domain to form an application id" PARENT_SCOPE)
    return()
  endif()
  list(GET parts -1 last)
  if(NOT last STREQUAL "tavimo")
    list(APPEND parts tavimo)
  endif()
  list(JOIN parts "." id)
  set(${out} "${id}" PARENT_SCOPE)
endfunction()
