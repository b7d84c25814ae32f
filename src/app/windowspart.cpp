#include "windowspart.h"

#include "fetch/ownedbytes.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace lumora {

namespace {

// The folder of the running program, with its trailing '/'; empty when it
// cannot be read.
OwnedBytes programFolder()
{
    char path[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
    if (size <= 0 || size_t(size) == sizeof path)
        return OwnedBytes();
    const void* slash = memrchr(path, '/', size_t(size));
    return slash ? OwnedBytes(path, size_t(static_cast<const char*>(slash) - path) + 1) : OwnedBytes();
}

OwnedBytes pathOfPart(const OwnedBytes& folder, const char* subfolder)
{
    OwnedBytes path(folder.data(), folder.size());
    path.Append(subfolder);
    path.Append(LUMORA_WINDOWS_PART);
    return path;
}

} // namespace

int RunWindowsPart(int argc, char** argv, PrefetchedGet& releaseText)
{
    // Beside the program in the build tree; in its own library folder once
    // installed. (A path of our own, not the program's run path: a sanitizer
    // that stands in for dlopen searches its own.)
    const OwnedBytes folder = programFolder();
    const OwnedBytes beside = pathOfPart(folder, "");
    const OwnedBytes installed = pathOfPart(folder, LUMORA_WINDOWS_PART_FOLDER "/");
    const bool useInstalled = access(beside.data(), F_OK) != 0 && access(installed.data(), F_OK) == 0;
    // Its functions are bound when first called, as those of a program's
    // own libraries are (binding them all now costs some milliseconds).
    void* part = dlopen((useInstalled ? installed : beside).data(), RTLD_LAZY | RTLD_LOCAL);
    auto* entry = part ? reinterpret_cast<decltype(&lumora_windows_main)>(dlsym(part, "lumora_windows_main")) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        std::fprintf(stderr, "载入启动窗口失败：无法载入 %s（%s）\n", LUMORA_WINDOWS_PART, why ? why : "?");
        return 255;
    }
    return entry(argc, argv, releaseText);
}

} // namespace lumora
