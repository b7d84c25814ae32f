// A stranger's module in the place of the windows' part, where a program
// that looked for its part along a relative path would find it: says so
// and ends with 42.
#include <cstdio>

extern "C" __attribute__((visibility("default"))) int lumora_windows_main(int, char**, void*)
{
    std::puts("planted part ran");
    std::fflush(stdout);
    return 42;
}
