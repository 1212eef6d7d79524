/*
 * Builds the temporary folders the tests work in, keeps a ledger of the entries expected there,
 * and runs child processes and mounts. add() files each entry under the hash of its content, and
 * check() hashes what is really in the scanned folder and compares, so an entry is recognised even
 * after a rename. adopt() has to copy the groups from a preview before check() can accept an entry
 * in its category folder under rootOrCategory. The results of check() add up in Figures, which
 * main() prints after the suite.
 */
#include "Reliability.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <fstream>
#include <iostream>
#include <sstream>

namespace verandel::reliability {

// 64-bit FNV-1a; the multiplication is meant to wrap around. Empty input gives the starting value.
Hash hashOf(std::string_view bytes)
{
    Hash hash = 14695981039346656037ull;
    // Unsigned, because a negative char would be sign-extended and change the upper bits of the
    // hash too.
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A file that cannot be opened reads as empty instead of throwing, so a missing entry shows up in
// the callers as a wrong hash.
std::string readBytes(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void writeBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), std::streamsize(bytes.size()));
    // The flush brings out a failed open or write here, where it can still be thrown; the stream's
    // destructor would swallow it.
    if (!stream.flush())
        throw std::runtime_error("cannot write " + file.string());
}

Sandbox::Sandbox()
{
    fs::create_directories(root());
    fs::create_directories(outside());
    writeBytes(outside() / "decoy.txt", "lives outside the scanned folder");
    // Taken after the decoy is written, so that the decoy belongs to the state that must not
    // change.
    outsideBefore_ = outsideListing();
}

Sandbox::~Sandbox()
{
    // Newest first, as a later mount may lie on or inside an earlier one. This runs before the
    // member tree_ is destroyed, so the mounts are detached by then.
    for (auto mount = mounts_.rbegin(); mount != mounts_.rend(); ++mount)
        ::umount2(mount->c_str(), MNT_DETACH);
}

// The first line, with name and serial, makes the content unique; the filler only varies the size.
// Serial 0 gets no filler, serial 1 gets 7919 times 'b', serial 2 gets 15838 % 9000 = 6838 times
// 'c'.
std::string Sandbox::uniqueContent(const std::string& name, long serial)
{
    std::string content = "entry " + name + " #" + std::to_string(serial) + "\n";
    // Sizes from empty-looking to a few pages, so that no two entries look alike.
    content.append(std::size_t((serial * 7919) % 9000), char('a' + serial % 26));
    return content;
}

Hash Sandbox::add(const std::string& name, const fs::path& folder)
{
    const std::string content = uniqueContent(name, serial_++);
    writeBytes((folder.empty() ? root() : folder) / name, content);
    const Hash hash = hashOf(content);
    expected_[hash] = {name, {}};
    return hash;
}

void Sandbox::adopt(const OrganizationPreview& preview)
{
    std::map<std::string, const OrganizationItem*> byName;
    for (const OrganizationItem& item : preview.items)
        byName[item.name] = &item;
    // Entries the preview does not list keep their group, which is empty after add(), and check()
    // then accepts them only under their plain name unless anywhereInRoot is asked for.
    for (auto& [hash, entry] : expected_) {
        if (const auto found = byName.find(entry.name); found != byName.end())
            entry.group = found->second->group;
    }
}

OrganizationPreview Sandbox::scan(bool includeFolders) const
{
    return organizer().preview(root(), FolderRule::kind, includeFolders);
}

std::set<std::string> Sandbox::namesOf(const OrganizationPreview& preview)
{
    std::set<std::string> names;
    for (const OrganizationItem& item : preview.items)
        names.insert(item.name);
    return names;
}

std::vector<fs::path> Sandbox::batchFiles() const
{
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code, a journal folder that does not exist yet gives an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(journal(), error)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> Sandbox::outsideListing() const
{
    std::vector<std::string> paths;
    for (const std::string& path : tree_.list()) {
        // The slash matters: a sibling such as "Desktop (away)" is not filtered out with the
        // scanned folder.
        if (!path.starts_with("Desktop/") && !path.starts_with("History/"))
            paths.push_back(path);
    }
    return paths;
}

long Sandbox::check(Placement placement, const std::string& context)
{
    // Every regular file in the scanned folder, by content.
    std::multimap<Hash, fs::path> found;
    for (auto entry = fs::recursive_directory_iterator(root()); entry != fs::recursive_directory_iterator(); ++entry) {
        // is_regular_file() follows links, so links are excluded separately; otherwise a link to a
        // file would pass for the entry itself.
        if (entry->is_regular_file() && !entry->is_symlink())
            found.emplace(hashOf(readBytes(entry->path())), entry->path().lexically_relative(root()));
    }

    long lost = 0;
    for (const auto& [hash, entry] : expected_) {
        const auto [first, last] = found.equal_range(hash);
        const auto copies = std::distance(first, last);
        // Zero copies means lost and two means duplicated; both count as one lost entry. Only the
        // first 20 are reported, but the count goes on.
        if (copies != 1) {
            if (++lost <= 20)
                ADD_FAILURE() << context << ": entry \"" << entry.name << "\" found " << copies << " times";
            continue;
        }
        const fs::path& where = first->second;
        const fs::path inRoot = entry.name;
        const fs::path inCategory = fs::path(outputName) / entry.group / entry.name;
        // Without the test for an empty group, the category path would shrink to the output folder
        // itself and a file lying directly in it would pass.
        const bool placed = placement == Placement::anywhereInRoot
            || where == inRoot
            || (placement == Placement::rootOrCategory && !entry.group.empty() && where == inCategory);
        if (!placed) {
            if (++lost <= 20)
                ADD_FAILURE() << context << ": entry \"" << entry.name << "\" ended up at " << where;
        }
    }
    Figures::checked += long(expected_.size());
    Figures::lost += lost;

    // These two fail the test but are not part of the returned count. The decoy's content is read
    // because a list of paths need not show a rewrite in place.
    EXPECT_EQ(outsideListing(), outsideBefore_) << context << ": something changed outside the scanned folder";
    EXPECT_EQ(readBytes(outside() / "decoy.txt"), "lives outside the scanned folder") << context;
    return lost;
}

int Sandbox::mountTmpfs(const fs::path& folder, const std::string& options)
{
    fs::create_directories(folder);
    if (::mount("verandel-reliability", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return errno;
    // Recorded only after success, so the destructor detaches nothing that was never mounted.
    mounts_.push_back(folder);
    return 0;
}

int Sandbox::remountReadOnly(const fs::path& folder)
{
    // A remount changes the flags of an existing mount, so `folder` must already be a mount point,
    // and source and type are not needed.
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return errno;
    return 0;
}

std::string Sandbox::mountRefusingExclusiveRename(const fs::path& folder)
{
    // execlp returns only when it fails, so 127 means bindfs did not start. Once mounted, bindfs
    // goes to the background and its first process exits, which ends the wait.
    const pid_t child = spawn([&] {
        ::execlp("bindfs", "bindfs", folder.c_str(), folder.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    if (const int status = reap(child); status == 127)
        return "bindfs is not installed (Debian package bindfs)";
    else if (status != 0)
        return "bindfs could not mount (exit status " + std::to_string(status) + "): no FUSE here (/dev/fuse)?";
    // Recorded before the checks below, so that the destructor also detaches a mount that turns
    // out not to serve.
    mounts_.push_back(folder);

    struct statfs fileSystem{};
    if (::statfs(folder.c_str(), &fileSystem) != 0 || fileSystem.f_type != 0x65735546) // FUSE_SUPER_MAGIC
        return "bindfs exited without a FUSE mount on " + folder.string();
    // A newer FUSE may support the flag; then there is nothing to refuse. The
    // probe goes straight to the kernel so that the move hook does not count it.
    const fs::path probe = folder / ".probe", probed = folder / ".probed";
    writeBytes(probe, "probe");
    const long moved = ::syscall(SYS_renameat2, AT_FDCWD, probe.c_str(), AT_FDCWD, probed.c_str(), RENAME_NOREPLACE);
    // Saved at once, since the removals below may overwrite errno.
    const int error = errno;
    fs::remove(probe);
    fs::remove(probed);
    if (moved == 0)
        return "this bindfs supports the exclusive rename; no file system here refuses it";
    // These three say that the flag is not supported, which is the refusal wanted; any other error
    // has a different cause.
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return std::string("the probe rename on bindfs failed otherwise: ") + std::strerror(error);
    return {};
}

pid_t spawn(const std::function<int()>& body)
{
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 100;
        // The child must not return into the copied test, where the Sandbox destructor would
        // detach mounts the parent still uses; hence everything is caught and _exit ends it.
        try {
            status = body();
        } catch (const std::exception& error) {
            std::cerr << "child " << ::getpid() << ": " << error.what() << "\n";
        } catch (...) {
        }
        ::_exit(status);
    }
    return child;
}

int reap(pid_t child)
{
    int status = 0;
    // A signal may interrupt the wait while the child is still running, so EINTR waits again.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child killed by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace verandel::reliability

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Kept so that the totals are printed after a failed run too, and the exit status still
    // reports the failure.
    const int result = RUN_ALL_TESTS();
    using verandel::reliability::Figures;
    std::cout << "reliability: " << Figures::rounds << " rounds, " << Figures::faults << " faults injected, "
              << Figures::checked << " entries checked, " << Figures::lost << " entries lost" << std::endl;
    return result;
}
