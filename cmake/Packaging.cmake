# The Debian package: `cpack -G DEB` in the build folder. It holds whatever the
# install rules install, under /usr, with the copyright file and changelog
# that Debian asks of every package, and passes lintian without overrides.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELKAR_PACKAGE})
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
set(CPACK_PACKAGING_INSTALL_PREFIX ${VELKAR_PACKAGE_PREFIX})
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
# link, with their versions; cmake/RuntimePackages.cmake the rest.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${VELKAR_DEB_DEPENDS})
string(JOIN ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS ${VELKAR_DEB_RECOMMENDS})

# usr/share/doc/velkar/copyright in Debian's machine-readable format: the
# identity's holder, then LICENSE's permission text (after its notice line)
# with each line indented by one space and empty lines as " .".
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(C\\) [^\n]+\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: no \"Copyright (C) ...\" line followed by the terms")
endif()
set(terms "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " VELKAR_LICENSE_TERMS " ${terms}")
set(VELKAR_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/debian/copyright.in ${VELKAR_DOC_DIR}/copyright @ONLY)

# changelog.gz, as a native package has it: the release with its date in the
# form of RFC 2822 ("Sun, 13 Dec 2026 12:00:00 +0000").
velkar_date(${VELKAR_RELEASE_EPOCH} "%a, %d %b %Y %H:%M:%S +0000" VELKAR_RELEASE_DATE_RFC2822)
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
