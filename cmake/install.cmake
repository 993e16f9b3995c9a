# Installing the game where Debian puts games, and the Debian package (CPack).
# The executable goes to <prefix>/games, the read-only data to
# <prefix>/share/games/kivora/data; the player's files live per user
# (~/.local/share/kivora), so nothing is ever written inside the install.
include(GNUInstallDirs)
# Two Debian packages: the game (kivora) and its hiscore server (kivora-server).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

# The desktop and AppStream id, in lower case as AppStream asks; the desktop
# file, the icons and the metainfo are all named by it.
set(KIVORA_APP_ID org.kivora.kivora)
set(KIVORA_WEBSITE https://kivora.example.org CACHE STRING "Home page; the metainfo's screenshot is published below it")
set(KIVORA_MAINTAINER "Kivora developers <games@kivora.example.org>" CACHE STRING "Package maintainer")
set(KIVORA_RELEASE_DATE 2026-12-13)  # of PROJECT_VERSION

set(meta ${CMAKE_SOURCE_DIR}/assets/install)
set(made ${CMAKE_BINARY_DIR}/install)
configure_file(${meta}/kivora.desktop.in ${made}/${KIVORA_APP_ID}.desktop @ONLY)
configure_file(${meta}/kivora.metainfo.xml.in ${made}/${KIVORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${meta}/kivora.6.in ${made}/kivora.6 @ONLY)
configure_file(${meta}/changelog.in ${made}/changelog @ONLY)

# The icon: the SVG drawn from the game's rider and wheel, and PNGs of it.
find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP gzip REQUIRED)
set(icon_sizes 32 64 128 256)
set(made_files ${made}/kivora.6.gz ${made}/changelog.gz)
add_custom_command(OUTPUT ${made}/kivora.6.gz
  COMMAND ${GZIP} -9nfk ${made}/kivora.6
  DEPENDS ${meta}/kivora.6.in VERBATIM)
add_custom_command(OUTPUT ${made}/changelog.gz
  COMMAND ${GZIP} -9nfk ${made}/changelog
  DEPENDS ${meta}/changelog.in VERBATIM)
if(RSVG_CONVERT)
  foreach(size ${icon_sizes})
    add_custom_command(OUTPUT ${made}/icon-${size}.png
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${made}/icon-${size}.png ${meta}/kivora.svg
      DEPENDS ${meta}/kivora.svg VERBATIM)
    list(APPEND made_files ${made}/icon-${size}.png)
    install(FILES ${made}/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${KIVORA_APP_ID}.png)
  endforeach()
else()
  message(WARNING "rsvg-convert (librsvg2-bin) not found: the install will have the SVG icon only")
endif()
add_custom_target(kivora_install_files ALL DEPENDS ${made_files})

install(TARGETS kivora RUNTIME DESTINATION ${KIVORA_INSTALL_GAMEDIR})
# Pictures, sounds and levels only: a key or score file left in the build's
# data folder by a test run stays out of the install.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${KIVORA_INSTALL_DATADIR}/data
        FILES_MATCHING PATTERN *.png PATTERN *.wav PATTERN *.map)
install(FILES ${made}/${KIVORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${made}/${KIVORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${meta}/kivora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KIVORA_APP_ID}.svg)
install(FILES ${made}/kivora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${meta}/copyright ${made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The server: its executable, manual page, a systemd unit running it as a user of
# its own with its database under /var/lib/kivora-server, and the settings example.
if(TARGET kivora-server)
  set(server_meta ${meta}/server)
  configure_file(${server_meta}/kivora-server.8.in ${made}/kivora-server.8 @ONLY)
  configure_file(${server_meta}/changelog.in ${made}/server/changelog @ONLY)
  add_custom_command(OUTPUT ${made}/kivora-server.8.gz ${made}/server/changelog.gz
    COMMAND ${GZIP} -9nfk ${made}/kivora-server.8
    COMMAND ${GZIP} -9nfk ${made}/server/changelog
    DEPENDS ${server_meta}/kivora-server.8.in ${server_meta}/changelog.in VERBATIM)
  add_custom_target(kivora_server_install_files ALL DEPENDS ${made}/kivora-server.8.gz ${made}/server/changelog.gz)
  install(TARGETS kivora-server RUNTIME DESTINATION ${KIVORA_INSTALL_SERVERDIR} COMPONENT server)
  install(FILES ${made}/kivora-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
  install(FILES ${server_meta}/kivora-server.service DESTINATION lib/systemd/system COMPONENT server)
  install(FILES ${meta}/copyright ${made}/server/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kivora-server
          COMPONENT server)
  install(FILES ${server_meta}/kivora-server.default DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kivora-server/examples
          COMPONENT server)
endif()

# cpack (or the package target) writes kivora_<version>_amd64.deb and kivora-server_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME kivora)
if(TARGET kivora-server)
  list(APPEND CPACK_COMPONENTS_ALL server)
  set(CPACK_DEBIAN_SERVER_PACKAGE_NAME kivora-server)
  set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
  # The game's levels are what the server replays runs on.
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "kivora (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_SERVER_DESCRIPTION "hiscore server for Kivora that replays every run before it counts
Takes runs of Kivora games over HTTP, replays each one headless with the
game's own code in a confined child process, and lists on its leaderboards
only the names and scores the replays reach. Keeps its runs in an SQLite
file or a PostgreSQL database; several servers can share one PostgreSQL
database. A systemd unit runs it as a user of its own.")
endif()
set(CPACK_PACKAGE_NAME kivora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kivora developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Each package's synopsis is the first line of its description (a summary set for
# all would be put above both).
set(CPACK_DEBIAN_GAME_DESCRIPTION "side-scrolling arcade game for one or two players
A rider on a stone wheel rolls through nine levels of one continuous world:
rocks, logs, trees and thorns, a tortoise crossing, a hill with rolling
rocks, a mud pit crossed hanging from a bird, a lake jump, a field of
falling boulders and a cave with the finish. Jump and crouch are the only
defences; raise your speed for more points. One player plays alone, or two
share a split screen; the nine best scores are kept.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KIVORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KIVORA_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# The metainfo's screenshot, for publishing at KIVORA_WEBSITE/screenshots/:
# cmake --build build --target kivora_screenshot
if(TARGET kivora_snapshot)
  add_custom_command(OUTPUT ${made}/screenshots/kivora-1.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${made}/screenshots
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy $<TARGET_FILE:kivora_snapshot> level1 1 1 1 120
            ${made}/screenshots/kivora-1.png
    DEPENDS kivora_snapshot kivora_data VERBATIM)
  add_custom_target(kivora_screenshot DEPENDS ${made}/screenshots/kivora-1.png)
endif()
