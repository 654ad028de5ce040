# Installation: the program keeps its own folder, lib/tarvil/, with the engines and the
# information file beside the executable (so it finds them through $ORIGIN and its
# executable's folder, and its temp/ folder beside it, stay writable by the user who installed
# it); bin/ holds launchers; share/ registers it with the desktop for ZIP archives.
include(GNUInstallDirs)

set(TARVIL_INSTALL_DIR lib/tarvil)

install(TARGETS tarvil tarvil-cli zipeng unzeng
  RUNTIME DESTINATION ${TARVIL_INSTALL_DIR}
  LIBRARY DESTINATION ${TARVIL_INSTALL_DIR}
  ARCHIVE EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/docs/tarvil.txt DESTINATION ${TARVIL_INSTALL_DIR})

# One launcher script serves both programs: it runs the program of its own name.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/data/tarvil-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME tarvil)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/data/tarvil-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME tarvil-cli)

# The desktop entry names the launcher by its full installed path, so that a file manager
# finds it whether or not bin/ is on the session's PATH. The prefix is only known for sure
# at install time (cmake --install --prefix), so the entry is written then.
set(TARVIL_DESKTOP_IN ${PROJECT_SOURCE_DIR}/data/tarvil.desktop.in)
set(TARVIL_DESKTOP_OUT ${CMAKE_BINARY_DIR}/data/tarvil.desktop)
install(CODE "
  set(TARVIL_DESKTOP_IN \"${TARVIL_DESKTOP_IN}\")
  set(TARVIL_DESKTOP_OUT \"${TARVIL_DESKTOP_OUT}\")
  set(TARVIL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/WriteDesktopEntry.cmake\")")
install(FILES ${TARVIL_DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

foreach(size 16 32 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/tarvil.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tarvil.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
