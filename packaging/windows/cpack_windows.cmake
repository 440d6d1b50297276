# The zip and the installer. The installer is NSIS's 64-bit stub: the programs
# are 64-bit, and so is the Program Files folder it offers.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Facetraglass)
set(CPACK_PACKAGE_VENDOR "Facetraglass developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "endless kaleidoscope of mirrored lines on an emulated PC")
set(CPACK_PACKAGE_FILE_NAME Facetraglass-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Facetraglass)
# Programs and Features lists it by this name, without the version, so that a
# new version replaces the old.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Facetraglass)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/text/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
# One folder in the zip, named as the package.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Facetraglass)
set(CPACK_NSIS_PACKAGE_NAME Facetraglass)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_INSTALLED_ICON_NAME facetraglass.exe)
# The Start menu: the program, its manual to read, and the uninstaller.
set(CPACK_PACKAGE_EXECUTABLES facetraglass Facetraglass)
set(CPACK_NSIS_MENU_LINKS README.txt "Facetraglass Read Me")
# Windows lists the screensavers it finds in its system folder. The 64-bit stub
# sees the real one; the copy goes with the rest, and with the settings the
# screensaver kept.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "CopyFiles /SILENT \\\"$INSTDIR\\\\Facetraglass.scr\\\" \\\"$SYSDIR\\\\Facetraglass.scr\\\"")
# NSIS's own uninstall leaves the vendor's key it made, empty; this goes first,
# so its own part is taken here too.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Delete \\\"$SYSDIR\\\\Facetraglass.scr\\\"
  DeleteRegKey HKCU \\\"Software\\\\Facetraglass\\\"
  DeleteRegKey SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\\\"
  DeleteRegKey /ifempty SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\"")

include(CPack)
