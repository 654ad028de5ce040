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
