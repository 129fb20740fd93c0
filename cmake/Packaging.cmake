# The Debian package: cpack -G DEB in a build folder. Its Depends line comes
# from the libraries the binary links (dpkg-shlibdeps), plus the font, which
# is read at run time and so is invisible to it.
set(CPACK_PACKAGE_NAME tidytrip)
set(CPACK_PACKAGE_VENDOR "The Tidy Trip developers")
set(CPACK_PACKAGE_CONTACT "Tidy Trip developers <maintainers@users.noreply.c-seed-840f47a7.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hotel trip and coin minigames for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "A touch-driven game for children of about 3 to 8: a girl's hotel trip told as a chain of role-play scenes (arrive by car, check in, tidy the room, shop, pay, dress up), beside minigames that pay coins: a tilt labyrinth, an animal jigsaw, dot to dot and a car race. The mouse is the finger; the arrow keys tilt.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TT_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika")
include(CPack)
