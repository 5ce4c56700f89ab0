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

# Days since 1970-01-01 of a date of the Gregorian calendar, counted in
# 400-year eras that start on 1 March.
function(velkar_days_from_civil year month day out)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    if(month GREATER 2)
        math(EXPR shifted "${month} - 3")
    else()
        math(EXPR shifted "${month} + 9")
    endif()
    math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    set(${out} ${days} PARENT_SCOPE)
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
        string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date "${VELKAR_RELEASE_DATE}")
        math(EXPR month "${CMAKE_MATCH_2}")
        math(EXPR day "${CMAKE_MATCH_3}")
        velkar_days_from_civil(${CMAKE_MATCH_1} ${month} ${day} days)
        math(EXPR VELKAR_SOURCE_DATE_EPOCH "${days} * 86400 + 12 * 3600")
    endif()
endif()

# velkar_reproducible_commands(): the custom commands of the calling folder
# (rcc, qhelpgenerator...) run with SOURCE_DATE_EPOCH set to it.
function(velkar_reproducible_commands)
    set_property(DIRECTORY PROPERTY RULE_LAUNCH_CUSTOM
        "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELKAR_SOURCE_DATE_EPOCH}")
endfunction()
