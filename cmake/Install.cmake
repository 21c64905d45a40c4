# `make install` and the Debian package: the programs in bin/, the game's
# read-only data in share/korvane (the installed program finds it from its own
# place), a desktop entry, its icon (drawn by the asset generator) and a man
# page. The player's own files are never installed: the game makes them in
# the player's folder.
include(GNUInstallDirs)

install(TARGETS korvane korvane-check korvane-play korvane-gen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The game's data from two explicit lists, never the whole game folder (a
# game played or a campaign generated in build/game must not become shipped
# data): the committed content, and the assets the generator lists as the
# files it wrote.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvane
  PATTERN Korvane.ini EXCLUDE)
install(CODE "
  set(KORVANE_GAME_DIR \"${KORVANE_GAME_DIR}\")
  set(KORVANE_ASSET_LIST \"${KORVANE_ASSET_LIST}\")
  set(KORVANE_DATA_DIR \"${CMAKE_INSTALL_DATADIR}/korvane\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallAssets.cmake\")")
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
# The man page and the changelog compressed as Debian's policy wants them
# (gzip -9n: no name or time in the header, so the same source gives the
# same bytes), and the copyright file beside the changelog.
find_program(KORVANE_GZIP gzip REQUIRED)
set(KORVANE_DOC_BUILD ${CMAKE_BINARY_DIR}/doc)
foreach(doc korvane.6 changelog)
  add_custom_command(OUTPUT ${KORVANE_DOC_BUILD}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_DOC_BUILD}
    COMMAND ${KORVANE_GZIP} -9nc ${CMAKE_SOURCE_DIR}/dist/${doc} > ${KORVANE_DOC_BUILD}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${doc}
    VERBATIM)
endforeach()
add_custom_target(korvane_docs ALL DEPENDS ${KORVANE_DOC_BUILD}/korvane.6.gz ${KORVANE_DOC_BUILD}/changelog.gz)
install(FILES ${KORVANE_DOC_BUILD}/korvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${KORVANE_DOC_BUILD}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvane)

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
