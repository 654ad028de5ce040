# Installation: the program keeps its own folder, lib/tarvil/, with the engines and the
# information file beside the executable (it finds them through $ORIGIN and its executable's
# folder, wherever the prefix is); bin/ holds launchers; share/ registers it with the desktop
# for ZIP archives and holds the manual pages, the AppStream metadata and the completion.
# Nothing in the prefix is written while the program runs (its temporary folder is the
# user's), so a prefix owned by root serves every user.
include(GNUInstallDirs)

# Folders readable by everyone whatever the installing user's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(TARVIL_INSTALL_DIR lib/tarvil)

install(TARGETS tarvil tarvil-cli zipeng unzeng
  RUNTIME DESTINATION ${TARVIL_INSTALL_DIR}
  LIBRARY DESTINATION ${TARVIL_INSTALL_DIR}
  ARCHIVE EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/docs/tarvil.txt DESTINATION ${TARVIL_INSTALL_DIR})
# The window's languages, found beside the executable as in the build.
install(FILES ${TARVIL_QM_FILES} DESTINATION ${TARVIL_INSTALL_DIR}/translations)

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

# AppStream metadata, with the version and release date of this build.
set(TARVIL_APPSTREAM_ID org.tarvil.Tarvil)
configure_file(${PROJECT_SOURCE_DIR}/data/${TARVIL_APPSTREAM_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${TARVIL_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${TARVIL_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${PROJECT_SOURCE_DIR}/data/completion/tarvil-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Manual pages, from their scdoc sources (left out, with a note, where scdoc is missing:
# make install and make deb install it).
find_program(SCDOC scdoc)
if(SCDOC)
  set(TARVIL_MANUALS)
  foreach(page tarvil.1 tarvil-cli.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.scd.in
                   ${CMAKE_BINARY_DIR}/man/${page}.scd @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}
      COMMAND ${SCDOC} < ${CMAKE_BINARY_DIR}/man/${page}.scd > ${CMAKE_BINARY_DIR}/man/${page}
      DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.scd
      COMMENT "Manual page ${page}")
    list(APPEND TARVIL_MANUALS ${CMAKE_BINARY_DIR}/man/${page})
  endforeach()
  add_custom_target(manuals ALL DEPENDS ${TARVIL_MANUALS})
  install(FILES ${TARVIL_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "scdoc not found: the manual pages are not built")
endif()

# Everything the rules above install, for building exactly that (make install, make deb).
add_custom_target(installed-files)
add_dependencies(installed-files tarvil tarvil-cli zipeng unzeng)
if(SCDOC)
  add_dependencies(installed-files manuals)
endif()
