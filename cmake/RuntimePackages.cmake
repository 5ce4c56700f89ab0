# The Debian packages that the program needs at run time and names to its
# users, written here once: the package's Depends and Recommends, the
# messages that name a missing one and the help pages take them from here.
# (The lists in tools/ are what a machine needs to build and test.)

# The package is named as the program, and installs under /usr.
set(VELKAR_PACKAGE ${VELKAR_PROGRAM})
set(VELKAR_PACKAGE_PREFIX /usr)
# The help viewer, Qt Assistant: a warning names it when it is missing.
set(VELKAR_VIEWER_PACKAGE assistant-qt6)
# Qt's Wayland plugin, for a Wayland desktop without XWayland: the start-up
# message names it when it is missing.
set(VELKAR_WAYLAND_PACKAGE qt6-wayland)

# What no link shows to dpkg-shlibdeps: the help viewer and its database
# driver, the fonts, Qt's Japanese texts.
set(VELKAR_DEB_DEPENDS
    ${VELKAR_VIEWER_PACKAGE}
    libqt6sql6-sqlite
    fonts-ipafont-gothic
    fonts-liberation
    qt6-translations-l10n
)
set(VELKAR_DEB_RECOMMENDS ${VELKAR_WAYLAND_PACKAGE})
