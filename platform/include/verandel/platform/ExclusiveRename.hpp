#pragma once

#include <verandel/platform/FileDescriptor.hpp>

namespace verandel::platform {

enum class ExclusiveRename {
    supported, // a rename that refuses to replace works here
    refused,   // the file system refuses it (EINVAL): nothing can move safely here
    unknown,   // cannot tell, for example in a folder this user may not write
};

// Whether the file system of `folder` has a rename that never replaces
// (renameat2 with RENAME_NOREPLACE). The local file systems known to have one
// are answered by their type alone, NFS (which never has one) likewise; on any
// other (FUSE, SMB, 9p, …) the folder is asked by renaming a hidden, empty
// folder made for the purpose, which is then taken away again.
ExclusiveRename exclusiveRenameIn(const FileDescriptor& folder);

} // namespace verandel::platform
