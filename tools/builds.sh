# The build configurations, shared by tools/test and tools/fuzz (sourced,
# from the checkout's root). Each function configures and builds one folder.
# The developers' builds turn warnings into errors; the release build, made
# as a packager makes it, does not.

jobs=$(nproc)

# configure_and_build DIR [CMAKE ARGUMENTS...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$jobs"
}

# The program as shipped, its tests and the static checks.
normal_options=(-DVELKAR_SANITIZE=OFF -DVELKAR_FUZZ=OFF -DVELKAR_STATIC_CHECKS=ON -DVELKAR_TESTS=ON
    -DVELKAR_BENCHMARKS=ON -DVELKAR_WERROR=ON)
build_normal() {
    configure_and_build "$1" "${normal_options[@]}"
}

# Release with Debian's own compiler and linker flags, hardening included,
# installed under /usr: the build a packager makes. Warnings stay warnings.
build_release() {
    local cxxflags ldflags
    cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
    cxxflags+=" $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
    ldflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
    configure_and_build "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
        -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
        -DVELKAR_SANITIZE=OFF -DVELKAR_FUZZ=OFF -DVELKAR_STATIC_CHECKS=OFF -DVELKAR_TESTS=ON \
        -DVELKAR_BENCHMARKS=OFF -DVELKAR_WERROR=OFF
}

# g++ with AddressSanitizer and UndefinedBehaviorSanitizer, GUI included;
# the static checks already ran in the normal build.
build_sanitize() {
    configure_and_build "$1" -DCMAKE_CXX_COMPILER=g++ -DVELKAR_SANITIZE=ON -DVELKAR_FUZZ=OFF \
        -DVELKAR_STATIC_CHECKS=OFF -DVELKAR_BENCHMARKS=OFF -DVELKAR_TESTS=ON -DVELKAR_WERROR=ON
}

# clang with libFuzzer and the sanitizers: the libraries, the fuzzers and the
# unit tests once more under a second compiler.
build_fuzz() {
    configure_and_build "$1" -DCMAKE_CXX_COMPILER=clang++ -DVELKAR_FUZZ=ON -DVELKAR_SANITIZE=OFF \
        -DVELKAR_GUI=OFF -DVELKAR_STATIC_CHECKS=OFF -DVELKAR_BENCHMARKS=OFF -DVELKAR_WERROR=ON "${@:2}"
}

# How the sanitizer runtimes behave in every test: stop at the first finding
# with a stack, and leave out the leaks of the libraries below Qt.
sanitizer_environment() {
    export ASAN_OPTIONS=check_initialization_order=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0
}

# run_tests DIR [CTEST ARGUMENTS...]
run_tests() {
    ctest --test-dir "$1" --output-on-failure --no-tests=error --parallel "$jobs" "${@:2}"
}
