# The README's layer table is the one that cmake/Layers.cmake makes (TABLE,
# written at configure), between the README's markers. With -DUPDATE=ON it
# writes it there instead.
# Usage: cmake -DREADME= -DTABLE= [-DUPDATE=ON] -P check_readme_layers.cmake
cmake_minimum_required(VERSION 3.25)

set(begin "<!-- layers: made from cmake/Layers.cmake -->\n")
set(end "<!-- /layers -->")
file(READ ${README} readme)
file(READ ${TABLE} table)
string(FIND "${readme}" "${begin}" first)
string(FIND "${readme}" "${end}" last)
if(first EQUAL -1 OR last EQUAL -1 OR last LESS first)
    message(FATAL_ERROR "${README}: no table between \"${begin}\" and \"${end}\"")
endif()
string(LENGTH "${begin}" length)
math(EXPR start "${first} + ${length}")
math(EXPR count "${last} - ${start}")
string(SUBSTRING "${readme}" ${start} ${count} shown)
if(shown STREQUAL table)
    return()
endif()
if(UPDATE)
    string(SUBSTRING "${readme}" 0 ${start} head)
    string(SUBSTRING "${readme}" ${last} -1 tail)
    file(WRITE ${README} "${head}${table}${tail}")
    return()
endif()
message(FATAL_ERROR "The README's layer table is not the one cmake/Layers.cmake makes:\n${table}\n"
                    "Write it in with: cmake -DREADME=${README} -DTABLE=${TABLE} -DUPDATE=ON -P ${CMAKE_CURRENT_LIST_FILE}")
