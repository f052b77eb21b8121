# The Debian package, through CPack: `cpack` in a build folder (scripts/package
# makes a release build for it) writes torvane-ptz_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvane-ptz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control station of a motorised identity camera")
# Lines of the extended description kept under 80 columns, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "The station shows the live picture of a pan/tilt/zoom identity camera at a"
       "badge-issuing desk, aims and adjusts the camera, and captures a photograph"
       "with review, delivered to the clipboard or saved as a JPG or BMP file."
       "An administrator's settings sheet may be guarded by a password."
       "."
       "A badge program can show and hide the station through a local socket and"
       "is told of each photograph; on the session bus (org.torvane.PtzStation)"
       "it can also take a subject's photograph and frame the face. torvane-host"
       "is a reference for such programs."
       "Without a camera the station runs on a simulated one.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's narrow face; without it the labels are set in a wider font than they were laid out for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")

include(CPack)
