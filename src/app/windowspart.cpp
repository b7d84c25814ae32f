#include "windowspart.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace lumora {

namespace {

OwnedBytes joined(const char* folder, size_t size, const char* subfolder, const char* fileName)
{
    OwnedBytes path(folder, size);
    if (*subfolder) {
        path.Append(subfolder);
        path.Append("/");
    }
    path.Append(fileName);
    return path;
}

bool exists(const OwnedBytes& path)
{
    return access(path.data(), F_OK) == 0;
}

// The failed start. The release text's GET may be waiting for a silent
// server on its thread, up to the fetch's total limit: the process ends
// here, without the clean-up that would wait for that thread or race it.
[[noreturn]] void endFailedStart(const char* why)
{
    std::fprintf(stderr, "载入启动窗口失败：无法载入 %s（%s）\n", LUMORA_WINDOWS_PART, why);
    std::fflush(nullptr);
    ::_exit(255);
}

} // namespace

OwnedBytes WindowsPartPath(const char* programPath, size_t size, const WindowsPartPlaces& places)
{
    if (programPath && size > 0 && programPath[0] == '/') {
        const void* slash = memrchr(programPath, '/', size);
        const size_t folder = size_t(static_cast<const char*>(slash) - programPath) + 1;
        OwnedBytes beside = joined(programPath, folder, "", places.fileName);
        OwnedBytes installed = joined(programPath, folder, places.fromProgramFolder, places.fileName);
        if (!exists(beside) && exists(installed))
            return installed;
        return beside;
    }
    if (places.fixedFolder[0] != '/')
        return OwnedBytes();
    OwnedBytes fixed(places.fixedFolder, std::strlen(places.fixedFolder));
    fixed.Append("/");
    fixed.Append(places.fileName);
    return fixed;
}

int RunWindowsPart(int argc, char** argv, PrefetchedGet& releaseText)
{
    // A path of our own, not the program's run path: a sanitizer that stands
    // in for dlopen searches its own.
    char program[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", program, sizeof program);
    const bool known = size > 0 && size_t(size) < sizeof program;
    const OwnedBytes path = WindowsPartPath(known ? program : nullptr, known ? size_t(size) : 0,
                                            {LUMORA_WINDOWS_PART, LUMORA_WINDOWS_PART_FOLDER,
                                             LUMORA_WINDOWS_PART_FIXED_FOLDER});
    if (path.empty())
        endFailedStart("找不到程序所在的文件夹");
    // Its functions are bound when first called, as those of a program's
    // own libraries are (binding them all now costs some milliseconds).
    void* part = dlopen(path.data(), RTLD_LAZY | RTLD_LOCAL);
    auto* entry = part ? reinterpret_cast<decltype(&lumora_windows_main)>(dlsym(part, "lumora_windows_main")) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        endFailedStart(why ? why : "?");
    }
    return entry(argc, argv, releaseText);
}

} // namespace lumora
