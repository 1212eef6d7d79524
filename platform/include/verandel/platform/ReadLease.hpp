#pragma once

#include <verandel/platform/FileDescriptor.hpp>

#include <cstdint>
#include <string>

namespace verandel::platform {

// A read lease (fcntl F_SETLEASE, F_RDLCK) on one regular file. The kernel
// grants it only while no process has the file open for writing, and while it
// is held, any open for writing waits until it is released: so a file moved
// under a held lease was not being written at the time. Move-only; released
// when the owner goes.
//
// Where the kernel cannot tell, the outcome is `unknown`: file systems without
// leases (NFS, SMB, most FUSE), a file the user neither owns nor may lease
// (CAP_LEASE), leases turned off (fs.leases-enable = 0), or a file that cannot
// be opened for reading.
class ReadLease {
public:
    enum class Outcome { held, beingWritten, unknown };

    // Opens `name` in `folder` (never following a link, never waiting on a
    // pipe) and asks for the lease. A file that is not the object `inode`
    // names any more is `unknown`: its own check happens elsewhere.
    static ReadLease take(const FileDescriptor& folder, const std::string& name, uint64_t inode);
    // The same, in the folder open as `folder`, a descriptor somebody else owns.
    static ReadLease take(int folder, const char* name, uint64_t inode);
    // No lease, for a file not asked about.
    static ReadLease none() { return ReadLease({}, Outcome::unknown); }

    ReadLease(ReadLease&&) noexcept = default;
    ReadLease& operator=(ReadLease&&) noexcept;
    ~ReadLease();

    Outcome outcome() const { return outcome_; }

private:
    ReadLease(FileDescriptor file, Outcome outcome) : file_(std::move(file)), outcome_(outcome) {}
    void release() noexcept;

    FileDescriptor file_; // open only while the lease is held
    Outcome outcome_ = Outcome::unknown;
};

} // namespace verandel::platform
