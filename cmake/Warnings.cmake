# Warnings on our own targets only; as errors only where VELKAR_WERROR asks
# for it (tools/builds.sh does for the developers' and CI's builds).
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
