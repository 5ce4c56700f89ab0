# Validates the metainfo strictly: any remark of AppStream fails, pedantic
# ones aside, except that Debian 12's AppStream (0.16) does not know the
# <developer> tag of AppStream 1.0 yet.
# Usage: cmake -DMETAINFO= -P check_metainfo.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND appstreamcli validate --no-net --pedantic ${METAINFO}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
message("${output}")
string(REGEX MATCHALL "(^|\n) *[EWI]: [^\n]*" remarks "${output}")
list(FILTER remarks EXCLUDE REGEX "unknown-tag developer$")
if(NOT result EQUAL 0 OR remarks)
    message(FATAL_ERROR "appstreamcli (${result}) found: ${remarks}")
endif()
