# The program and its modules look for libraries only where the system says:
# an empty entry in their RUNPATH or RPATH would mean the folder the program
# is started from, and a relative one a folder near it.
# Usage: cmake -DFILES="a;b" -P check_search_path.cmake
cmake_minimum_required(VERSION 3.25)

set(problems)
foreach(file IN LISTS FILES)
    execute_process(COMMAND readelf -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(APPEND problems "${file}: readelf failed")
        continue()
    endif()
    string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^[]*\\[[^]]*\\]" paths "${dynamic}")
    foreach(path IN LISTS paths)
        string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" entries "${path}")
        string(REPLACE ":" ";" entries ":${entries}:")
        # The list begins and ends with an entry of its own; any empty one
        # in between, or one not absolute or from $ORIGIN, is a fault.
        list(REMOVE_AT entries 0 -1)
        foreach(entry IN LISTS entries)
            if(NOT entry MATCHES "^(/|\\$ORIGIN)")
                list(APPEND problems "${file}: search path entry '${entry}' in ${path}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Unsafe library search paths:\n  ${text}")
endif()
