# Where the installed program finds its parts: by paths relative to its own
# folder, not absolute ones, as the .deb installs under /usr whatever prefix
# the build was configured with.

# The help: <datadir>/velkar/help, VELKAR_HELPDIR_FROM_BINDIR from the program.
set(VELKAR_INSTALL_HELPDIR ${CMAKE_INSTALL_DATADIR}/${VELKAR_PROGRAM}/help)
cmake_path(ABSOLUTE_PATH VELKAR_INSTALL_HELPDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    OUTPUT_VARIABLE VELKAR_INSTALL_FULL_HELPDIR)
file(RELATIVE_PATH VELKAR_HELPDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${VELKAR_INSTALL_FULL_HELPDIR})

# The program's loadable modules (velkar-window.so): beside the program in the
# build tree, VELKAR_MODULEDIR_FROM_BINDIR ("../lib/<multiarch>/velkar") once
# installed. A private module of an architecture belongs in
# lib/<multiarch>/velkar on Debian whatever the prefix (GNUInstallDirs says so
# only for /usr); in plain lib/velkar, CPack would make the package run
# ldconfig for it.
if(CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
    set(VELKAR_INSTALL_MODULEDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/${VELKAR_PROGRAM})
else()
    set(VELKAR_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/${VELKAR_PROGRAM})
endif()
cmake_path(ABSOLUTE_PATH VELKAR_INSTALL_MODULEDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    OUTPUT_VARIABLE module_dir)
file(RELATIVE_PATH VELKAR_MODULEDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${module_dir})
# Their names, after the program's: the window's half, which the program loads
# to show the window, and the printing, which the window loads on the first
# print. The code and the tests take the file names from the targets.
set(VELKAR_WINDOW_MODULE_NAME ${VELKAR_PROGRAM}-window)
set(VELKAR_PRINT_MODULE_NAME ${VELKAR_PROGRAM}-print)
# Where the build puts the program, its modules and its help, so that the
# relative rules above find them beside it.
set(VELKAR_PROGRAM_DIR ${PROJECT_BINARY_DIR}/bin)
