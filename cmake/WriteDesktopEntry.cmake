# Runs at install time: writes the desktop entry with the launcher's installed path in its
# Exec line, quoted as the desktop entry format asks (a quoted argument escapes " ` $ and \
# with a backslash, and the whole value, being a string, doubles each backslash again).
set(launcher "${CMAKE_INSTALL_PREFIX}/${TARVIL_BINDIR}/tarvil")
string(REPLACE "\\" "\\\\" launcher "${launcher}")
string(REPLACE "\"" "\\\"" launcher "${launcher}")
string(REPLACE "`" "\\`" launcher "${launcher}")
string(REPLACE "$" "\\$" launcher "${launcher}")
string(REPLACE "\\" "\\\\" launcher "${launcher}")
set(TARVIL_LAUNCHER "${launcher}")
configure_file("${TARVIL_DESKTOP_IN}" "${TARVIL_DESKTOP_OUT}" @ONLY)

# The file managers' actions name the launcher the same way (the service menus and Nemo's
# actions are desktop-entry files too); the shell scripts get it single-quoted.
set(launcher_sh "${CMAKE_INSTALL_PREFIX}/${TARVIL_BINDIR}/tarvil")
string(REPLACE "'" "'\\''" launcher_sh "${launcher_sh}")
set(TARVIL_LAUNCHER_SH "'${launcher_sh}'")
set(scripts_sh "${CMAKE_INSTALL_PREFIX}/${TARVIL_NAUTILUS_DIR}")
string(REPLACE "'" "'\\''" scripts_sh "${scripts_sh}")
set(TARVIL_SCRIPTS_SH "'${scripts_sh}'")
foreach(template ${TARVIL_FM_TEMPLATES})
  file(RELATIVE_PATH relative "${TARVIL_FM_IN}" "${template}")
  string(REGEX REPLACE "\\.in$" "" relative "${relative}")
  configure_file("${template}" "${TARVIL_FM_OUT}/${relative}" @ONLY)
endforeach()
