# The Debian package: `./dev package` makes it from a release build.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME narvbox)
set(CPACK_PACKAGE_VENDOR "The Narvbox developers")
set(CPACK_PACKAGE_CONTACT "The Narvbox developers <developers@narvbox.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cloud-document assistant of a desktop office suite")
# The lines of a package's description are at most 80 characters long.
set(CPACK_PACKAGE_DESCRIPTION
    "Narvbox shows a person's cloud files, transfers, shared and synced folders,
messages and versions, in native windows and embedded web pages. It comes with
a local cloud service that keeps the files on this machine, and a launcher that
opens the suite's documents and links.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/finish_package.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What is loaded or started by name, which the libraries' dependencies do not show: Qt's SQLite driver, the fonts of
# the skin and the pages, and the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5sql5-sqlite, fonts-inter, fonts-wqy-microhei, xdg-utils")

include(CPack)
