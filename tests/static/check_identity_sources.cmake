# The identity's facts are written once (cmake/Identity.cmake,
# cmake/RuntimePackages.cmake): LICENSE's notice names the identity's holder,
# and no help page, nor what the page's help changes of them, nor a manual
# page, types a fact that the build fills in.
# Usage: cmake -DSOURCE_DIR= -DCOPYRIGHT= -DFACTS=<fact>|<fact>... -P check_identity_sources.cmake
cmake_minimum_required(VERSION 3.25)

set(problems)
file(READ ${SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(C\\) ([^\n]+)\n")
    list(APPEND problems "LICENSE has no \"Copyright (C) ...\" line")
elseif(NOT CMAKE_MATCH_1 STREQUAL COPYRIGHT)
    list(APPEND problems "LICENSE's holder is '${CMAKE_MATCH_1}', the identity's '${COPYRIGHT}'")
endif()

string(REPLACE "|" ";" facts "${FACTS}")
file(GLOB pages ${SOURCE_DIR}/help/manual/*.html ${SOURCE_DIR}/help/manual/*.in
    ${SOURCE_DIR}/help/page/*.json ${SOURCE_DIR}/help/page/*.in ${SOURCE_DIR}/help/page/*.js
    ${SOURCE_DIR}/resources/man/*.in)
foreach(page IN LISTS pages)
    file(READ ${page} text)
    foreach(fact IN LISTS facts)
        string(FIND "${text}" "${fact}" at)
        if(NOT at EQUAL -1)
            file(RELATIVE_PATH name ${SOURCE_DIR} ${page})
            list(APPEND problems "${name} types \"${fact}\": write its @-name, which the build fills in")
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Facts written twice:\n  ${text}")
endif()
