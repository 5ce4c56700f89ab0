# How our targets are made.
#
# A library is velkar::<name>. It shows the targets that link it only its own
# headers, under the folder they live in ("simulation/calc_debt.h"): each
# library has an include folder of its own in the build tree, holding links
# to its headers. A header of a library that is not linked is not found, so an
# include that runs against the layers does not compile.

# Files that CMake fills in land here, under the folder they belong to
# ("resources/product.h").
set(VELKAR_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

# Warnings on our own targets only; as errors only where VELKAR_WERROR asks
# for it (the developers' and CI's presets do).
function(velkar_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(VELKAR_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(VELKAR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # The sanitizers' instrumentation gives g++ false "maybe uninitialized"
        # findings inside the standard library (std::regex, std::function).
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()

# velkar_expose_headers(<target> <visibility> [INTERNAL] <files>...): the
# headers among <files> become visible to <target> and, with PUBLIC or
# INTERFACE, to what links it, by their path from the source root (or, for
# generated ones, from the generated folder). INTERNAL ones go to a folder of
# their own, which only the target itself sees.
function(velkar_expose_headers target visibility)
    set(scope ${PROJECT_BINARY_DIR}/layer-include/${target})
    if(ARGV2 STREQUAL "INTERNAL")
        list(REMOVE_AT ARGN 0)
        set(scope ${scope}.internal)
    endif()
    file(REMOVE_RECURSE ${scope})
    foreach(file IN LISTS ARGN)
        if(NOT file MATCHES "\\.h$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE real)
        cmake_path(IS_PREFIX VELKAR_GENERATED_DIR "${real}" NORMALIZE generated)
        if(generated)
            file(RELATIVE_PATH shown ${VELKAR_GENERATED_DIR} ${real})
        else()
            file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${real})
        endif()
        cmake_path(GET shown PARENT_PATH folder)
        file(MAKE_DIRECTORY ${scope}/${folder})
        file(CREATE_LINK ${real} ${scope}/${shown} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${visibility} ${scope})
endfunction()

# velkar_library(<name> [INTERFACE] SOURCES <files>... [INTERNAL <headers>...]
#                [PUBLIC <libs>...] [PRIVATE <libs>...])
# The static library velkar_<name>, alias velkar::<name> (an interface library
# with INTERFACE), of the files, with our warnings. Its headers are its
# interface to the targets that link it, but for the INTERNAL ones, which
# only its own sources can include.
function(velkar_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "" "SOURCES;INTERNAL;PUBLIC;PRIVATE")
    set(target velkar_${name})
    if(arg_INTERFACE)
        add_library(${target} INTERFACE ${arg_SOURCES})
        velkar_expose_headers(${target} INTERFACE ${arg_SOURCES})
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
    else()
        add_library(${target} STATIC ${arg_SOURCES} ${arg_INTERNAL})
        velkar_expose_headers(${target} PUBLIC ${arg_SOURCES})
        if(arg_INTERNAL)
            velkar_expose_headers(${target} PRIVATE INTERNAL ${arg_INTERNAL})
        endif()
        target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
        velkar_warnings(${target})
    endif()
    add_library(velkar::${name} ALIAS ${target})
endfunction()

# velkar_add_test(<name> [GTEST] [SOURCES <files>... [LIBRARIES <libs>...]
#                 [DEFINITIONS <definitions>...]] [COMMAND <command>...]
#                 [PROPERTIES <test properties>...])
# With SOURCES, builds the test program <name> first. GTEST registers each of
# its cases as a test of its own; otherwise one test runs COMMAND (by default
# the program). PROPERTIES go to every test it adds (LABELS, TIMEOUT...).
function(velkar_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GTEST" "" "SOURCES;LIBRARIES;DEFINITIONS;COMMAND;PROPERTIES")
    if(arg_SOURCES)
        add_executable(${name} ${arg_SOURCES})
        # Its own headers too are included by their folder.
        velkar_expose_headers(${name} PRIVATE ${arg_SOURCES})
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
        target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
        velkar_warnings(${name})
    endif()
    if(arg_GTEST)
        if(NOT "GTest::gtest" IN_LIST arg_LIBRARIES)
            target_link_libraries(${name} PRIVATE GTest::gtest_main)
        endif()
        gtest_discover_tests(${name} PROPERTIES ${arg_PROPERTIES})
        return()
    endif()
    if(NOT arg_COMMAND)
        set(arg_COMMAND ${name})
    endif()
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
    if(arg_PROPERTIES)
        set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
    endif()
endfunction()
