# The layers hold because a library shows only its own headers, by their
# folder, through an include folder of its own (cmake/Targets.cmake). Two
# kinds of include would go round that, so none may stand in our sources:
# one that climbs out of its folder ("../"), and one without a folder
# ("x.h"), which the compiler looks for beside the including file, where
# another target's headers, even internal ones, may lie. Qt's generated
# "*.moc" is the one exception.
# Usage: cmake -DSOURCE_DIR= -DFOLDERS=<folder;...> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

set(problems)
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(file IN LISTS files)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
            if(included MATCHES "\\.\\./" OR (NOT included MATCHES "/" AND NOT included MATCHES "\\.moc$"))
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                list(APPEND problems "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that climb out of their folder or name none:\n  ${text}")
endif()
