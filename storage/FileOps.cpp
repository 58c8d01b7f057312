/*
 * Holds the one replaceable pointer that decides which file operations callers get.
 */
#include "storage/FileOps.h"

namespace {

FileOps* g_InstalledFileOps = nullptr;

} // namespace

FileOps& CurrentFileOps()
{
    return g_InstalledFileOps ? *g_InstalledFileOps : PlatformFileOps();
}

void InstallFileOps(FileOps* ops)
{
    g_InstalledFileOps = ops;
}
