# The layers hold because a library shows only its own headers (see
# cmake/Targets.cmake); an include that climbs out of its folder ("../")
# would go round that, so none may.
# Usage: cmake -DSOURCE_DIR= -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

set(problems)
foreach(folder IN ITEMS simulation platform help window resources tests bench)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(file IN LISTS files)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
        foreach(line IN LISTS lines)
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
            list(APPEND problems "${shown}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that climb out of their folder:\n  ${text}")
endif()
