# Warnings as errors on our own targets only.
function(velkar_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    if(VELKAR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # The sanitizers' instrumentation gives g++ false "maybe uninitialized"
        # findings inside the standard library (std::regex, std::function).
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()
