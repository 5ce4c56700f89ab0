# Brings the desktop's answers up to date in its own build (BUILD), which the
# web build's tests compare with; fails, saying how to make it, when there is
# none.
# Usage: cmake -DBUILD= -P build_desktop.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS ${BUILD}/CMakeCache.txt)
    message(FATAL_ERROR "No desktop build in ${BUILD} to compare with: make it first with "
                        "`cmake --workflow --preset dev` (or `cmake --preset dev`).")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target desktop_answers desktop_window COMMAND_ERROR_IS_FATAL ANY)
