# Builds the .deb from the build folder and reads it back with dpkg-deb: its
# control fields and that the desktop files, icons, program, manual pages
# and Debian's documents are inside.
# Usage: cmake -DBUILD_DIR= -DOUT= -DAPP_ID= -DPACKAGE= -DVERSION= -DDEPENDS= -DRECOMMENDS= -DHAS_ICONS=
#        -DHAS_PROGRAM= -DMODULE_DIR= -DWINDOW_MODULE= -P check_deb.cmake
# DEPENDS and RECOMMENDS: what cmake/RuntimePackages.cmake asks for, with commas.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${result}")
endif()
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${OUT}, found: ${debs}")
endif()

set(problems)
function(field name out)
    execute_process(COMMAND dpkg-deb --field ${debs} ${name} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(pair IN ITEMS "Package=${PACKAGE}" "Version=${VERSION}" "Section=math")
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 expected)
    field(${name} value)
    if(NOT value STREQUAL expected)
        list(APPEND problems "${name} is '${value}', not '${expected}'")
    endif()
endforeach()
foreach(name IN ITEMS Maintainer Description)
    field(${name} value)
    if(value STREQUAL "")
        list(APPEND problems "${name} is empty")
    endif()
endforeach()

# What the program needs at run time, some of which no library link shows.
# The libraries that it links carry the versions that dpkg-shlibdeps found.
field(Depends depends)
if(HAS_PROGRAM)
    # libxcb-ewmh and libxcb-icccm bring the help viewer forward.
    foreach(package IN ITEMS libc6 libstdc++6 libqt6core6 libqt6widgets6 libxcb-ewmh2 libxcb-icccm4)
        string(REPLACE "+" "\\+" pattern "${package}")
        if(NOT depends MATCHES "(^|, )${pattern} \\(>= [^)]+\\)")
            list(APPEND problems "Depends has no version for ${package}: ${depends}")
        endif()
    endforeach()
endif()
string(REGEX REPLACE " *\\([^)]*\\)" "" depends "${depends}")
string(REPLACE ", " ";" depends "${depends}")
string(REPLACE "," ";" needed "${DEPENDS}")
if(HAS_PROGRAM)
    list(APPEND needed libqt6widgets6 libqt6gui6 libqt6core6 libcups2)
    # The help's database is the viewer's business: the program reads none.
    foreach(package IN ITEMS libqt6help6 libqt6sql6)
        if(package IN_LIST depends)
            list(APPEND problems "Depends names ${package}: the program links it")
        endif()
    endforeach()
endif()
foreach(package IN LISTS needed)
    if(NOT package IN_LIST depends)
        list(APPEND problems "Depends lacks ${package}")
    endif()
endforeach()

field(Recommends recommended)
string(REPLACE "," ", " wanted_recommends "${RECOMMENDS}")
if(NOT recommended STREQUAL wanted_recommends)
    list(APPEND problems "Recommends is '${recommended}', not '${wanted_recommends}'")
endif()

execute_process(COMMAND dpkg-deb --contents ${debs} OUTPUT_VARIABLE contents)
set(wanted
    ./usr/share/applications/${APP_ID}.desktop
    ./usr/share/metainfo/${APP_ID}.metainfo.xml
    ./usr/share/doc/${PACKAGE}/copyright
    ./usr/share/doc/${PACKAGE}/changelog.gz
    ./usr/share/man/man1/${PACKAGE}.1.gz
    ./usr/share/man/ja/man1/${PACKAGE}.1.gz
)
if(HAS_ICONS)
    list(APPEND wanted ./usr/share/icons/hicolor/32x32/apps/${APP_ID}.png)
endif()
if(HAS_PROGRAM)
    # The package is named as the program.
    list(APPEND wanted ./usr/bin/${PACKAGE} ./usr/${MODULE_DIR}/${WINDOW_MODULE})
endif()
foreach(path IN LISTS wanted)
    string(FIND "${contents}" " ${path}\n" at)
    if(at EQUAL -1)
        list(APPEND problems "the package lacks ${path}")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The package is wrong:\n  ${text}")
endif()
