#include "windowspart.h"

#include <dlfcn.h>

#include <cstdio>

namespace lumora {

int RunWindowsPart(int argc, char** argv, PrefetchedGet& releaseText)
{
    // The program's run path finds the module: beside the program in the
    // build tree, in its own library folder once installed. Its functions
    // are bound when first called, as those of a program's own libraries are
    // (binding them all now costs some milliseconds of the start).
    void* part = dlopen(LUMORA_WINDOWS_PART, RTLD_LAZY | RTLD_LOCAL);
    auto* entry = part ? reinterpret_cast<decltype(&lumora_windows_main)>(dlsym(part, "lumora_windows_main")) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        std::fprintf(stderr, "载入启动窗口失败：无法载入 %s（%s）\n", LUMORA_WINDOWS_PART, why ? why : "?");
        return 255;
    }
    return entry(argc, argv, releaseText);
}

} // namespace lumora
