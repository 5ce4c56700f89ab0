# Every finding ends the program, so that no test can pass over one. g++ leaves
# float-cast-overflow out of "undefined"; the rounding of the period needs it.
set(VELKAR_SANITIZERS address,undefined,float-cast-overflow)
if(VELKAR_SANITIZE)
    add_compile_options(-fsanitize=${VELKAR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELKAR_SANITIZERS})
endif()
if(VELKAR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VELKAR_FUZZ needs clang: configure with CXX=clang++")
    endif()
    # Coverage feedback in the libraries; only the fuzzers link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,${VELKAR_SANITIZERS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELKAR_SANITIZERS})
endif()
