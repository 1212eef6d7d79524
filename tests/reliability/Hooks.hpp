#pragma once

// Fault points inside this test process. The executable defines renameat2,
// renameat, flock and close itself, so the core's calls to them pass through here
// before they reach the kernel; with nothing armed every call goes straight on.
// They exist to kill a child at an exact step of a run and to watch the journal
// lock from inside, never to fake a result: the file system stays real.

#include <filesystem>
#include <string>

namespace verandel::reliability::hooks {

enum class Call {
    move,           // renameat2: an entry moved by apply or restore
    journalReplace, // renameat: a batch file replaced by an atomic write
};

// SIGKILLs this process right before the `nth` (1-based) call of `call`; 0 disarms.
void killBefore(Call call, int nth);
// Calls of `call` since the process started (children inherit the count at fork).
int count(Call call);

// The next status read (statx) of exactly `name`, relative to a folder, first
// removes that entry: an entry that vanishes between a listing and its status.
void removeBeforeStatus(const std::string& name);

// While watching, every successful journal lock creates `marker` with O_EXCL and
// removes it right before the lock's descriptor is closed. A marker that already
// exists means two holders at once; such sightings are counted.
void watchLock(const std::filesystem::path& marker);
int lockOverlaps();

} // namespace verandel::reliability::hooks
