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
# Its name is the AppStream id, which the program gives the desktop as its own.
set(TARVIL_DESKTOP_OUT ${CMAKE_BINARY_DIR}/data/org.tarvil.Tarvil.desktop)
# The file managers' actions (tarvil --extract-here, --extract-to, --compress): Dolphin's
# service menus and Nemo's actions are read from the prefix; Nautilus reads its scripts, and
# Thunar its custom actions, only from the user's own folders: lib/tarvil/file-manager-setup
# adds them there (the scripts are live at once when the prefix is ~/.local).
set(TARVIL_FM_IN ${PROJECT_SOURCE_DIR}/data/file-manager)
set(TARVIL_FM_OUT ${CMAKE_BINARY_DIR}/data/file-manager)
set(TARVIL_NAUTILUS_DIR ${CMAKE_INSTALL_DATADIR}/nautilus/scripts/Tarvil)
file(GLOB_RECURSE TARVIL_FM_TEMPLATES CONFIGURE_DEPENDS ${TARVIL_FM_IN}/*.in)
install(CODE "
  set(TARVIL_DESKTOP_IN \"${TARVIL_DESKTOP_IN}\")
  set(TARVIL_DESKTOP_OUT \"${TARVIL_DESKTOP_OUT}\")
  set(TARVIL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TARVIL_FM_IN \"${TARVIL_FM_IN}\")
  set(TARVIL_FM_OUT \"${TARVIL_FM_OUT}\")
  set(TARVIL_FM_TEMPLATES \"${TARVIL_FM_TEMPLATES}\")
  set(TARVIL_NAUTILUS_DIR \"${TARVIL_NAUTILUS_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/WriteDesktopEntry.cmake\")")
install(FILES ${TARVIL_DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVIL_FM_OUT}/tarvil-extract.servicemenu DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus
        RENAME org.tarvil.Tarvil.extract.desktop)
install(FILES ${TARVIL_FM_OUT}/tarvil-compress.servicemenu DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus
        RENAME org.tarvil.Tarvil.compress.desktop)
# KIO runs service menus outside the system's folders (~/.local) only when they are executable.
install(CODE "
  if(NOT CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?$\")
    file(GLOB menus \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/kio/servicemenus/org.tarvil.Tarvil.*.desktop\")
    file(CHMOD \${menus} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()")
foreach(action extract-here extract-to compress)
  install(FILES ${TARVIL_FM_OUT}/tarvil-${action}.nemo_action DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions)
endforeach()
install(PROGRAMS ${TARVIL_FM_OUT}/nautilus/extract-here DESTINATION ${TARVIL_NAUTILUS_DIR} RENAME "Extract Here")
install(PROGRAMS ${TARVIL_FM_OUT}/nautilus/extract-to DESTINATION ${TARVIL_NAUTILUS_DIR} RENAME "Extract To...")
install(PROGRAMS ${TARVIL_FM_OUT}/nautilus/compress DESTINATION ${TARVIL_NAUTILUS_DIR} RENAME "Compress to ZIP...")
install(PROGRAMS ${TARVIL_FM_OUT}/file-manager-setup DESTINATION ${TARVIL_INSTALL_DIR})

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
