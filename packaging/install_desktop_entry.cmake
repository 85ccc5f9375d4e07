# Install step: writes the menu entry with the program's installed path and installs it.
# Set before: TAVIMO_DESKTOP_TEMPLATE, TAVIMO_DESKTOP_OUT, TAVIMO_BINDIR, TAVIMO_DATADIR
# (the last two as configured: relative to the install prefix, or absolute).
foreach(dir TAVIMO_BINDIR TAVIMO_DATADIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

set(exec "${TAVIMO_BINDIR}/tavimo")
# The desktop entry format: a path with a blank or a reserved character is
# quoted, with \ " ` $ escaped by a backslash inside the quotes; every
# backslash is then doubled again as the value is a string; % becomes %%.
if(NOT exec MATCHES "^[A-Za-z0-9_./+-]+$")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  foreach(c "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" exec "${exec}")
  endforeach()
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
endif()
set(TAVIMO_DESKTOP_EXEC "${exec}")
configure_file(${TAVIMO_DESKTOP_TEMPLATE} ${TAVIMO_DESKTOP_OUT} @ONLY)
file(INSTALL ${TAVIMO_DESKTOP_OUT} DESTINATION "${TAVIMO_DATADIR}/applications")
