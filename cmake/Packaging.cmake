# The Debian package: `cpack -G DEB` in the build folder. It holds whatever the
# install rules install, under /usr.

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkar)
# The release the user sees, as in the version record and the metainfo.
set(CPACK_PACKAGE_VERSION "1.00")
set(CPACK_PACKAGE_VENDOR "The Velkar Developers")
set(CPACK_PACKAGE_CONTACT "The Velkar Developers <maintainers@velkar.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home purchase calculator with a Japanese interface")
# The control file wants lines under 80 characters; CPack indents them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "ザルトーネ works out the price of property that a home buyer can afford"
    "from the money they already have, what they can repay each month and at"
    "each of two yearly bonuses, the annual interest rate and the repayment"
    "period. The interface is in Japanese."
)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velkar.example.org/")
# Named by hand rather than by dpkg-shlibdeps: the fonts, the Qt translations
# and the help viewer are run-time needs that no library link shows.
set(VELKAR_DEB_DEPENDS
    libc6
    libstdc++6
    libqt6core6
    libqt6gui6
    libqt6widgets6
    libqt6printsupport6
    libqt6help6
    qt6-translations-l10n
    assistant-qt6
    libqt6sql6-sqlite
    fonts-ipafont-gothic
    fonts-liberation
)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${VELKAR_DEB_DEPENDS})

include(CPack)
