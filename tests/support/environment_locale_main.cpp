// A test main that takes the locale from the environment before the tests run,
// as the desktop program does at start-up (Qt adopts the user's locale), or the
// one named by --locale=NAME. A named locale that is not installed fails the run
// rather than letting it pass quietly in the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* wanted = "";
    constexpr const char option[] = "--locale=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], option, sizeof option - 1) == 0) wanted = argv[i] + sizeof option - 1;
    if (!std::setlocale(LC_ALL, wanted) && *wanted) {
        std::fprintf(stderr, "The %s locale is not installed (make deps generates it).\n", wanted);
        return 1;
    }
    return RUN_ALL_TESTS();
}
