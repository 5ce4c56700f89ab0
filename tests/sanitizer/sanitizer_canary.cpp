// Proves that the sanitizer build stops at what it finds instead of printing
// a report and going on, which would let a test pass over it. Each case does
// one faulty thing; surviving it prints "survived".
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// volatile keeps the compiler from seeing through the faults.
volatile int g_largest = INT_MAX;
volatile double g_huge = 1e10;
void *volatile g_lost = nullptr;

} // namespace

int main(int argc, char **argv)
{
    const std::string_view fault = argc == 2 ? argv[1] : "";
    if (fault == "signed-overflow") {
        const int sum = g_largest + 1;
        std::printf("%d\n", sum);
    } else if (fault == "float-cast-overflow") {
        // What an unchecked rounding of a huge period into an integer would do.
        const int whole = static_cast<int>(g_huge);
        std::printf("%d\n", whole);
    } else if (fault == "leak") {
        // Our own leak must still be found with the suppressions in force.
        g_lost = std::malloc(64);
        g_lost = nullptr;
        return 0;
    } else {
        std::fprintf(stderr, "usage: sanitizer_canary signed-overflow|float-cast-overflow|leak\n");
        return 2;
    }
    std::printf("survived\n");
    return 0;
}
