# The product's identity, written here once. Everything else that names it is
# generated from these: the header resources/product.h, the version record,
# the desktop entry, the metainfo, the help project and its pages, the manual
# pages, the package and the tests' expectations. The numbers of the version
# record are the project's VERSION.

# The name, and the title: the window's caption, the title of every warning
# and the first line of the version box.
set(VELKAR_PRODUCT_NAME "ザルトーネ")
set(VELKAR_PRODUCT_TITLE "${VELKAR_PRODUCT_NAME} v1.3d")
# The release users see: the version record's texts, the package, the
# metainfo, --version. It differs from the title's on purpose.
set(VELKAR_VERSION "1.00")
# The changelog's, the manual pages' and the metainfo's date; the package's
# times when the sources have no history (cmake/Reproducible.cmake).
set(VELKAR_RELEASE_DATE "2026-12-13")
# The executable, and its name in the version record.
set(VELKAR_PROGRAM "velkar")
# One reverse-DNS id names the installed desktop entry, metainfo and icons,
# and the help's namespace.
set(VELKAR_APP_ID "org.example.velkar")
set(VELKAR_VENDOR "The Velkar Developers")
set(VELKAR_CONTACT "maintainers@velkar.example.org")
set(VELKAR_HOMEPAGE "https://velkar.example.org/")
# The holder of the copyright, with its year: LICENSE says the same (the
# static test licence_holder), the package's copyright file takes it from here.
set(VELKAR_COPYRIGHT "2026 ${VELKAR_VENDOR}")

# The two text settings of the version box; a build may set its own.
set(VELKAR_NOTICE "Copyright (C) ${VELKAR_COPYRIGHT}" CACHE STRING "The maker's notice line")
set(VELKAR_DOWNLOAD_URL "${VELKAR_HOMEPAGE}download/" CACHE STRING "The download page's web address")

# The help file as the program names it; its pages are compiled under the id.
set(VELKAR_HELP_FILE "Velkar.hlp")
