# Install rules, the menu entry, icons, store metadata and the Debian package.
# Kept apart from the targets so that the build's own layout can change
# without touching any of this. Included once the game and test targets exist.
include(GNUInstallDirs)

set(TT_APP_ID com.tidytrip.game)
set(TT_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/tidytrip)
set(TT_HOMEPAGE_URL "https://tidytrip.com" CACHE STRING "The game's home page, named in its store metadata")
set(TT_SCREENSHOT_BASE_URL "${TT_HOMEPAGE_URL}/screenshots" CACHE STRING
    "Where the store screenshots of dist/linux/screenshots are published")

# The installed binary finds its data relative to its own folder, so the
# whole tree can move to any prefix. The code knows the usual bin/ and share/
# layout; only another layout has to be told to the engine library.
file(RELATIVE_PATH tt_asset_rel ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TT_DATA_SUBDIR})
if(NOT tt_asset_rel STREQUAL "../share/tidytrip")
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/engine/media/render/AssetPaths.cpp
               TARGET_DIRECTORY tt_engine_media
               APPEND PROPERTY COMPILE_DEFINITIONS TT_INSTALLED_ASSET_DIR="${tt_asset_rel}")
endif()

set(tt_dist ${CMAKE_SOURCE_DIR}/dist/linux)
set(tt_dist_out ${CMAKE_BINARY_DIR}/dist)

configure_file(${tt_dist}/${TT_APP_ID}.metainfo.xml.in ${tt_dist_out}/${TT_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${tt_dist}/tidytrip.6.in ${tt_dist_out}/tidytrip.6 @ONLY)

# Menu icons at the sizes desktops look for, from the one SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(tt_icon_svg ${tt_dist}/tidytrip-icon.svg)
set(tt_dist_files)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(dir ${tt_dist_out}/icons/hicolor/${size}x${size}/apps)
  set(png ${dir}/${TT_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${tt_icon_svg}
    DEPENDS ${tt_icon_svg}
    COMMENT "Rasterising the ${size} px menu icon"
    VERBATIM)
  list(APPEND tt_dist_files ${png})
endforeach()
# The running window's icon, read from the asset folder (and so installed
# with it).
set(tt_window_icon ${CMAKE_BINARY_DIR}/assets/icon.png)
add_custom_command(
  OUTPUT ${tt_window_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets
  COMMAND ${RSVG_CONVERT} -w 128 -h 128 -o ${tt_window_icon} ${tt_icon_svg}
  DEPENDS ${tt_icon_svg}
  VERBATIM)
list(APPEND tt_dist_files ${tt_window_icon})
# Debian keeps man pages compressed; -n leaves the date out so that the
# package builds the same twice.
add_custom_command(
  OUTPUT ${tt_dist_out}/tidytrip.6.gz
  COMMAND ${GZIP} -9nf -k ${tt_dist_out}/tidytrip.6
  DEPENDS ${tt_dist_out}/tidytrip.6
  VERBATIM)
list(APPEND tt_dist_files ${tt_dist_out}/tidytrip.6.gz)
add_custom_target(tt_dist ALL DEPENDS ${tt_dist_files})

install(TARGETS tidytrip RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Every generated or copied asset folder goes along, whatever it holds; the
# build system's own files in that folder stay behind.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${TT_DATA_SUBDIR}
        PATTERN CMakeFiles EXCLUDE
        PATTERN Makefile EXCLUDE
        PATTERN "*.cmake" EXCLUDE
        PATTERN "*.ninja" EXCLUDE)
install(FILES ${tt_dist}/${TT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tt_dist_out}/${TT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${tt_dist_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${tt_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TT_APP_ID}.svg)
install(FILES ${tt_dist_out}/tidytrip.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The installed game plays a short script from elsewhere, and the menu entry
# and the store metadata pass their validators.
add_test(NAME install_into_prefix
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/dist/install_check.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR}/tests/dist)
add_test(NAME debian_package
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/dist/package_check.sh ${CMAKE_BINARY_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
