# `make install` and the Debian package: the programs in bin/, the game's
# read-only data in share/korvane (the installed program finds it from its own
# place), a desktop entry, its icon (drawn by the asset generator) and a man
# page. The player's own files are never installed: the game makes them in
# the player's folder.
include(GNUInstallDirs)

install(TARGETS korvane korvane-check korvane-play korvane-gen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Everything the build put in the game folder but the programs and what a
# game played there wrote.
install(DIRECTORY ${KORVANE_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvane
  PATTERN korvane EXCLUDE
  PATTERN korvane-check EXCLUDE
  PATTERN korvane-play EXCLUDE
  PATTERN korvane-gen EXCLUDE
  PATTERN kvn-profiles EXCLUDE
  PATTERN Korvane.log EXCLUDE
  PATTERN Korvane.ini EXCLUDE
  PATTERN KorvaneSound.ini EXCLUDE
  PATTERN KorvaneWindow.ini EXCLUDE
  PATTERN *.tmp EXCLUDE
  PATTERN *.part EXCLUDE)
# The settings a new player starts with, never the ones of a game played in
# the build folder.
set(KORVANE_DEFAULTS_DIR ${CMAKE_BINARY_DIR}/install-defaults)
execute_process(COMMAND ${CMAKE_COMMAND} -DDST=${KORVANE_DEFAULTS_DIR}/KorvaneSound.ini
                        -P ${CMAKE_SOURCE_DIR}/cmake/DefaultSoundSettings.cmake)
install(FILES ${CMAKE_SOURCE_DIR}/content/Korvane.ini ${KORVANE_DEFAULTS_DIR}/KorvaneSound.ini
  DESTINATION ${CMAKE_INSTALL_DATADIR}/korvane)

install(FILES ${CMAKE_SOURCE_DIR}/dist/korvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 192)
  install(FILES ${KORVANE_GAME_DIR}/kvn-graphics/korvane-icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME korvane.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/korvane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# `make package`: a .deb for Debian 12, installed in /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Korvane developers <korvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hacking-simulation game played at a console")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Type commands into a console, crack, decrypt and bounce your way through the\n networks of a harbour city and meet each mission's goals before a trace\n catches you. Includes a campaign of eight levels, a mod, three skins and\n the level authors' tools korvane-check and korvane-play, and korvane-gen,\n which makes new campaigns of contracts proven winnable.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The shared libraries the programs link (SDL2, FreeType, fontconfig, the
# C++ runtime) are found by dpkg-shlibdeps; the font is asked for by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
