# The Debian package: `cpack -G DEB` in the build folder. It holds whatever the
# install rules install, under /usr, with the copyright file and changelog
# that Debian asks of every package, and passes lintian without overrides.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELKAR_PROGRAM})
# The release the user sees, as in the version record and the metainfo.
set(CPACK_PACKAGE_VERSION "${VELKAR_VERSION}")
set(CPACK_PACKAGE_VENDOR "${VELKAR_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${VELKAR_VENDOR} <${VELKAR_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home purchase calculator with a Japanese interface")
# The control file wants lines under 80 characters; CPack indents them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "${VELKAR_PRODUCT_NAME} works out the price of property that a home buyer can afford"
    "from the money they already have, what they can repay each month and at"
    "each of two yearly bonuses, the annual interest rate and the repayment"
    "period. The interface is in Japanese; `${VELKAR_PROGRAM} --calculate` answers on the"
    "command line."
)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information is left out of the package.
set(CPACK_STRIP_FILES ON)
# The package's times are the sources' (cmake/Reproducible.cmake), unless
# whoever runs cpack sets their own; its control files have the standard
# permissions whatever the umask.
set(VELKAR_CPACK_PROJECT_CONFIG ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${VELKAR_CPACK_PROJECT_CONFIG} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @VELKAR_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${VELKAR_CPACK_PROJECT_CONFIG})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The folders that the install makes are masked by the umask whatever
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS says (CMake 3.25): in the
# staged package every folder is made 0755 before it is packed.
set(VELKAR_CPACK_FOLDERS_SCRIPT ${CMAKE_BINARY_DIR}/CPackFolderPermissions.cmake)
file(WRITE ${VELKAR_CPACK_FOLDERS_SCRIPT} [[
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
]])
set(CPACK_PRE_BUILD_SCRIPTS ${VELKAR_CPACK_FOLDERS_SCRIPT})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# What DEB-DEFAULT names it, for the tests.
find_program(VELKAR_DPKG dpkg)
if(VELKAR_DPKG)
    execute_process(COMMAND ${VELKAR_DPKG} --print-architecture OUTPUT_VARIABLE deb_architecture
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(VELKAR_DEB_FILE ${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${deb_architecture}.deb)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELKAR_HOMEPAGE}")
# dpkg-shlibdeps names the libraries that the program and velkar-window.so
# link, with their versions. These are run-time needs that no link shows:
# the help viewer and its database driver, the fonts, Qt's Japanese texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(VELKAR_DEB_DEPENDS
    assistant-qt6
    libqt6sql6-sqlite
    fonts-ipafont-gothic
    fonts-liberation
    qt6-translations-l10n
)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${VELKAR_DEB_DEPENDS})
# On a Wayland desktop the program shows itself through XWayland; with no X
# server there, Qt needs its Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

# usr/share/doc/velkar/copyright in Debian's machine-readable format, its
# terms taken from LICENSE: the notice's holder, then the permission text
# with each line indented by one space and empty lines as " .".
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(C\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: no \"Copyright (C) ...\" line followed by the terms")
endif()
set(VELKAR_COPYRIGHT "${CMAKE_MATCH_1}")
set(terms "${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " VELKAR_LICENSE_TERMS " ${terms}")
set(VELKAR_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/debian/copyright.in ${VELKAR_DOC_DIR}/copyright @ONLY)

# changelog.gz, as a native package has it: the release with its date in the
# form of RFC 2822 ("Sun, 13 Dec 2026 ..."), the day of the week worked out
# here (Sakamoto's method) so that the date is written once.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date "${VELKAR_RELEASE_DATE}")
set(year ${CMAKE_MATCH_1})
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(day_names Sun Mon Tue Wed Thu Fri Sat)
set(y ${year})
if(month LESS 3)
    math(EXPR y "${y} - 1")
endif()
math(EXPR index "${month} - 1")
list(GET month_offsets ${index} offset)
list(GET month_names ${index} month_name)
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
list(GET day_names ${weekday} day_name)
set(VELKAR_RELEASE_DATE_RFC2822 "${day_name}, ${day} ${month_name} ${year} 12:00:00 +0000")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/debian/changelog.in ${VELKAR_DOC_DIR}/changelog @ONLY)
find_program(VELKAR_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${VELKAR_DOC_DIR}/changelog.gz
    COMMAND ${VELKAR_GZIP} -9n -c ${VELKAR_DOC_DIR}/changelog > ${VELKAR_DOC_DIR}/changelog.gz
    DEPENDS ${VELKAR_DOC_DIR}/changelog
    COMMENT "Compressing the changelog")
add_custom_target(package_docs ALL DEPENDS ${VELKAR_DOC_DIR}/changelog.gz)
install(FILES ${VELKAR_DOC_DIR}/copyright ${VELKAR_DOC_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
