# The same sources make the same package, byte for byte, in whatever folder
# and at whatever time they are built (and under whatever umask:
# cmake/Packaging.cmake).
#
# Every time that the build's own tools (rcc, qhelpgenerator) and cpack write
# is VELKAR_SOURCE_DATE_EPOCH: SOURCE_DATE_EPOCH from the environment when
# the builder sets it, else the last commit's time, else (sources without
# .git) noon UTC on the release date. Paths do not reach the binaries: the
# release preset's flags map the source folder away (dpkg-buildflags'
# fixfilepath), and the package is stripped.

# The release date as a time: noon UTC on that day.
execute_process(
    COMMAND date -u -d "${VELKAR_RELEASE_DATE} 12:00" +%s
    OUTPUT_VARIABLE VELKAR_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# velkar_date(<epoch> <format> <out>): the time `epoch` written in UTC with a
# format of string(TIMESTAMP), as that writes the build's own time.
function(velkar_date epoch format out)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(saved "$ENV{SOURCE_DATE_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP written "${format}" UTC)
    if(DEFINED saved)
        set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    else()
        unset(ENV{SOURCE_DATE_EPOCH})
    endif()
    set(${out} "${written}" PARENT_SCOPE)
endfunction()

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(VELKAR_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    set(VELKAR_SOURCE_DATE_EPOCH "")
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(
            COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE VELKAR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT VELKAR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        set(VELKAR_SOURCE_DATE_EPOCH ${VELKAR_RELEASE_EPOCH})
    endif()
endif()

# velkar_reproducible_commands(): the custom commands of the calling folder
# (rcc, qhelpgenerator...) run with SOURCE_DATE_EPOCH set to it.
function(velkar_reproducible_commands)
    set_property(DIRECTORY PROPERTY RULE_LAUNCH_CUSTOM
        "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELKAR_SOURCE_DATE_EPOCH}")
endfunction()
