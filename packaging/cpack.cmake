# The Debian package: `cpack -G DEB` in the build folder makes
# facetraglass_VERSION-RELEASE_ARCH.deb from the install rules.

set(FACETRAGLASS_MAINTAINER "Facetraglass developers <facetraglass@users.noreply.github.com>"
  CACHE STRING "Maintainer field of the Debian package")
set(FACETRAGLASS_DEB_RELEASE 1 CACHE STRING "Debian revision of the package (the changelog's first entry must match)")

# A package whose changelog names another version would be refused by lintian
# only after the whole build; say it at configure time.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog changelog_head LIMIT_COUNT 1)
set(deb_version ${PROJECT_VERSION}-${FACETRAGLASS_DEB_RELEASE})
if(NOT changelog_head MATCHES "^facetraglass \\(${deb_version}\\) ")
  message(FATAL_ERROR "packaging/changelog: the first entry is '${changelog_head}', not version ${deb_version}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME facetraglass)
set(CPACK_PACKAGE_VENDOR "Facetraglass developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FACETRAGLASS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "endless kaleidoscope of mirrored lines on an emulated PC")
set(CPACK_PACKAGE_DESCRIPTION [=[
Facetraglass draws an ever-changing picture of straight line segments
mirrored eight ways about the centre of the screen, band after band in
random colours, and is steered with single keys: pause, clear, background
colour, thick lines, line styles, ten speeds and a help window.

It is a remake of a classic PC display program, running on a small
emulation of exactly the PC it was written for, title screen included.
It runs in a window, in a terminal (also over ssh) and as an xscreensaver
hack; facetraglass-capture runs it headless to record pictures and traces.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${FACETRAGLASS_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FACETRAGLASS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/facetraglass/facetraglass)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)

include(CPack)
