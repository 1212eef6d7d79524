#pragma once

// Whether a folder may move as a whole: nothing inside it is in use.

#include "Directory.hpp"

#include <verandel/platform/OpenForWriting.hpp>

#include <string>

namespace verandel {

enum class FolderUse {
    free,       // looked through in full, and nothing inside is in use
    inUse,      // something inside is in use
    notChecked, // too many entries, too deep, or a sub-folder that cannot be read
    useNotChecked, // in a sandbox: a file inside that no read lease could be asked for
};

// Looks through the sub-folder `name` of `parent` at every depth, within the
// bounds of a FolderWalk: it is in use when any entry inside is a file open for
// writing or mapped writable (as `writers` saw it), a partial download or a
// downloader's control file, or an editor's lock or swap file. Where `writers`
// cannot see every process (a sandbox), each regular file inside is also asked
// for a read lease, which the kernel refuses while anyone at all writes it. A
// folder that is no longer there is free: its own check happens elsewhere.
FolderUse lookInside(const Directory& parent, const std::string& name, const platform::OpenForWriting& writers);

} // namespace verandel
