/*
 * Looks up the type statfs reports for a folder in a fixed table and, through requireWatchable,
 * turns a match into an exception carrying the folder and the file system's name. A failed statfs
 * and an unlisted type both give nothing, so requireWatchable lets them pass.
 */
#include "Watchable.hpp"

#include <verandel/platform/ProblemError.hpp>

#include <linux/magic.h>
#include <sys/vfs.h>

#include <array>
#include <cstdint>

namespace verandel {
namespace {

// The network file systems, by the type statfs gives, with their names.
struct NetworkFileSystem {
    uint32_t type;
    const char* name;
};
constexpr std::array<NetworkFileSystem, 10> networkFileSystems{{
    {NFS_SUPER_MAGIC, "NFS"},
    {SMB_SUPER_MAGIC, "SMB"},
    {0xFF534D42, "CIFS"},
    {0xFE534D42, "SMB2"},
    {CODA_SUPER_MAGIC, "Coda"},
    {AFS_SUPER_MAGIC, "AFS"},
    {0x6B414653, "AFS"},
    {0x00C36400, "Ceph"},
    {V9FS_MAGIC, "9p"},
    {0x47504653, "GPFS"},
}};

} // namespace

std::optional<std::string> networkFileSystemOf(const std::filesystem::path& folder)
{
    struct statfs fileSystem{};
    if (::statfs(folder.c_str(), &fileSystem) != 0)
        return std::nullopt;
    // The cast brings f_type to the table's 32 bits, so that a value such as 0xFF534D42 compares
    // equal even where f_type is signed or wider.
    const auto type = static_cast<uint32_t>(fileSystem.f_type);
    for (const NetworkFileSystem& network : networkFileSystems) {
        if (network.type == type)
            return network.name;
    }
    return std::nullopt;
}

void requireWatchable(const std::filesystem::path& folder)
{
    const std::optional<std::string> network = networkFileSystemOf(folder);
    if (!network)
        return;
    Problem problem{ProblemCode::folderNotWatchable};
    problem.path = folder;
    problem.detail = *network;
    throw ProblemError("无法监视“" + folder.string() + "”：它在网络文件系统（" + *network + "）上", problem);
}

} // namespace verandel
