# Installs the build under a scratch root as a package would (prefix /usr) and
# checks that the desktop entry, the metainfo and the icons meet under one id
# in their standard places, and that AppStream accepts the tree.
# Usage: cmake -DBUILD_DIR= -DROOT= -DAPP_ID= -DPROGRAM= -DICON_PNGS= -DHAS_ICONS= -DHAS_PROGRAM= -DMODULE_DIR=
#        -DWINDOW_MODULE=
#        -P check_install_tree.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${ROOT})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${result}")
endif()

set(problems)
set(share ${ROOT}/usr/share)
string(REPLACE "." "\\." id_pattern "${APP_ID}")

set(desktop ${share}/applications/${APP_ID}.desktop)
set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
foreach(path IN ITEMS ${desktop} ${metainfo})
    if(NOT EXISTS ${path})
        list(APPEND problems "missing: ${path}")
    endif()
endforeach()
if(HAS_PROGRAM AND NOT EXISTS ${ROOT}/usr/bin/${PROGRAM})
    list(APPEND problems "missing: usr/bin/${PROGRAM} (the program has no install rule)")
endif()
if(HAS_PROGRAM AND NOT EXISTS ${ROOT}/usr/${MODULE_DIR}/${WINDOW_MODULE})
    list(APPEND problems "missing: usr/${MODULE_DIR}/${WINDOW_MODULE} (the window's module)")
endif()

if(EXISTS ${desktop})
    file(READ ${desktop} text)
    if(NOT text MATCHES "\nIcon=${id_pattern}\n")
        list(APPEND problems "the desktop entry's Icon is not ${APP_ID}")
    endif()
    if(NOT text MATCHES "\nExec=${PROGRAM}\n")
        list(APPEND problems "the desktop entry does not start ${PROGRAM}")
    endif()
endif()
if(EXISTS ${metainfo})
    file(READ ${metainfo} text)
    if(NOT text MATCHES "<id>${id_pattern}</id>")
        list(APPEND problems "the metainfo's id is not ${APP_ID}")
    endif()
    if(NOT text MATCHES "<launchable type=\"desktop-id\">${id_pattern}\\.desktop</launchable>")
        list(APPEND problems "the metainfo does not launch ${APP_ID}.desktop")
    endif()
endif()

# Every generated size, in the hicolor theme under the id, unchanged.
if(HAS_ICONS)
    if(NOT ICON_PNGS)
        list(APPEND problems "no icons drawn")
    endif()
    foreach(png IN LISTS ICON_PNGS)
        string(REGEX REPLACE ".*-([0-9]+)\\.png$" "\\1" size ${png})
        set(installed ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
        if(NOT EXISTS ${installed})
            list(APPEND problems "missing: ${installed}")
            continue()
        endif()
        file(SHA256 ${png} built)
        file(SHA256 ${installed} copied)
        if(NOT built STREQUAL copied)
            list(APPEND problems "${installed} differs from ${png}")
        endif()
    endforeach()
endif()

# Finds, among others, a metainfo whose launchable is not installed.
execute_process(COMMAND appstreamcli validate-tree --no-net --pedantic ${ROOT}/usr RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    list(APPEND problems "appstreamcli validate-tree failed: ${result}")
endif()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The installed tree is wrong:\n  ${text}")
endif()
