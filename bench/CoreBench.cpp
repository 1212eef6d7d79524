// Measures the core's operations against a floor: a tight loop of the system
// calls that each operation cannot avoid, on the same fixture, in the same run.
// Prints one line per figure and "RATIO <name> <value>" lines at the end.

#include "Journal.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/FindEntries.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/SameName.hpp>
#include <verandel/platform/OpenForWriting.hpp>

#include <nlohmann/json.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times `work` `runs` times, each after an untimed `prepare`, and returns the median.
double measure(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = Clock::now();
        work();
        times.push_back(seconds(Clock::now() - start));
    }
    return median(times);
}

// One entry of each of the nine kinds, in turn.
const char* const kinds[] = {"txt", "png", "mp4", "mp3", "zip", "iso", "docx", "qqq", "shot.png"};
const char* const kindGroups[] = {"文档", "图片", "视频", "音频", "压缩包", "安装包", "文档", "其他", "截图"};

std::string entryName(int i)
{
    const int kind = i % 9;
    if (kind == 8)
        return "Screenshot " + std::to_string(i) + ".png";
    return "entry " + std::to_string(i) + "." + kinds[kind];
}

void touch(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

// Dates the entry a year back: as on a real desktop, where few files changed
// today, and those few are the ones the write check opens.
void makeOld(const fs::path& entry)
{
    const timespec yearAgo{::time(nullptr) - 365 * 24 * 60 * 60, 0};
    const timespec times[2] = {yearAgo, yearAgo};
    ::utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The write check of one regular file: open it, ask for a read lease (refused
// while anyone has it open for writing), give it back.
void leaseOnce(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    ::fstat(fd, &status);
    ::fcntl(fd, F_SETLEASE, F_RDLCK); // given back by the close
    ::close(fd);
}

// Whether the scan and the apply check the entry for writers: a regular file
// changed within the last day.
bool changedToday(const struct statx& status)
{
    return (status.stx_mode & S_IFMT) == S_IFREG && ::time(nullptr) - status.stx_mtime.tv_sec < 24 * 60 * 60;
}

// `count` mixed entries: files of the nine kinds, 1% folders, a few links, and
// an output folder whose category folders already hold every 50th name. Unless
// `allChangedToday`, all but every 100th file are a year old.
void makeMixedFolder(const fs::path& root, int count, bool withConflicts, bool allChangedToday = false)
{
    fs::remove_all(root);
    fs::create_directories(root);
    for (int i = 0; i < count; ++i) {
        const std::string name = entryName(i);
        if (i % 100 == 99) {
            fs::create_directory(root / ("folder " + std::to_string(i)));
        } else if (i % 1000 == 998) {
            fs::create_symlink(name, root / ("link " + std::to_string(i)));
        } else {
            touch(root / name);
            if (!allChangedToday && i % 100 != 0)
                makeOld(root / name);
        }
        if (withConflicts && i % 50 == 0) {
            const fs::path category = root / std::string(Organizer::outputName) / kindGroups[i % 9];
            fs::create_directories(category);
            touch(category / name);
        }
    }
}

struct Floor {
    int entries = 0;
};

// Listing through the descriptor, one statx per entry and one per entry in its
// category folder where that folder exists, and one look through /proc for the
// files open for writing.
void scanFloor(const fs::path& root)
{
    const platform::OpenForWriting writers = platform::OpenForWriting::now();
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    std::map<std::string, int> categories;
    const int output = ::openat(fd, std::string(Organizer::outputName).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* listing = ::fdopendir(::dup(fd));
    struct statx status {};
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        ::statx(fd, entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME | STATX_MNT_ID, &status);
        if (writers.contains(makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino, status.stx_mnt_id))
            continue;
        if (output < 0)
            continue;
        const std::string_view name = entry->d_name;
        const int kind = name.starts_with("Screenshot") ? 8 : -1;
        std::string group = kind == 8 ? kindGroups[8] : "";
        if (group.empty()) {
            for (int k = 0; k < 8; ++k) {
                if (name.ends_with(std::string(".") + kinds[k]))
                    group = kindGroups[k];
            }
        }
        if (group.empty())
            continue;
        auto [it, added] = categories.try_emplace(group, -1);
        if (added)
            it->second = ::openat(output, group.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (it->second >= 0)
            ::statx(it->second, entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status);
    }
    ::closedir(listing);
    for (auto& [group, categoryFd] : categories)
        if (categoryFd >= 0)
            ::close(categoryFd);
    if (output >= 0)
        ::close(output);
    ::close(fd);
}

// The files are written out before the timing starts, so that neither side
// pays for the other's dirty metadata.
void makePlainFiles(const fs::path& root, int count)
{
    fs::remove_all(root);
    fs::create_directories(root);
    for (int i = 0; i < count; ++i) {
        std::string name = entryName(i);
        touch(root / name);
    }
    ::sync();
}

std::string groupOf(const std::string& name)
{
    if (name.starts_with("Screenshot"))
        return kindGroups[8];
    for (int k = 0; k < 8; ++k)
        if (name.ends_with(std::string(".") + kinds[k]))
            return kindGroups[k];
    return kindGroups[7];
}

// One listing of the folder and one look through /proc for what is in use, then
// one statx, the write check and one renameat2 per entry (every one changed
// today), the category folders made once.
void applyFloor(const fs::path& root, const std::vector<std::string>& names)
{
    const platform::OpenForWriting writers = platform::OpenForWriting::now();
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* listing = ::fdopendir(::dup(fd));
    while (::readdir(listing) != nullptr) {
    }
    ::closedir(listing);
    const std::string output(Organizer::outputName);
    ::mkdirat(fd, output.c_str(), 0755);
    const int outputFd = ::openat(fd, output.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    std::map<std::string, int> categories;
    struct statx status {};
    for (const std::string& name : names) {
        ::statx(fd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status);
        if (changedToday(status))
            leaseOnce(fd, name.c_str());
        auto [it, added] = categories.try_emplace(groupOf(name), -1);
        if (added) {
            ::mkdirat(outputFd, it->first.c_str(), 0755);
            it->second = ::openat(outputFd, it->first.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        ::renameat2(fd, name.c_str(), it->second, name.c_str(), RENAME_NOREPLACE);
    }
    for (auto& [group, categoryFd] : categories)
        ::close(categoryFd);
    ::close(outputFd);
    ::close(fd);
}

// Two statx and one renameat2 per entry.
void restoreFloor(const fs::path& root, const std::vector<std::string>& names)
{
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int outputFd = ::openat(fd, std::string(Organizer::outputName).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    std::map<std::string, int> categories;
    struct statx status {};
    for (const std::string& name : names) {
        ::statx(fd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status);
        auto [it, added] = categories.try_emplace(groupOf(name), -1);
        if (added)
            it->second = ::openat(outputFd, it->first.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::statx(it->second, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status);
        ::renameat2(it->second, name.c_str(), fd, name.c_str(), RENAME_NOREPLACE);
    }
    for (auto& [group, categoryFd] : categories)
        ::close(categoryFd);
    ::close(outputFd);
    ::close(fd);
}

// Removing what an undo emptied: the category folders and the output folder,
// each through the open folder above it.
void cleanupFloor(const fs::path& root)
{
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const std::string output(Organizer::outputName);
    const int outputFd = ::openat(fd, output.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    for (const char* group : kindGroups)
        ::unlinkat(outputFd, group, AT_REMOVEDIR);
    ::close(outputFd);
    ::unlinkat(fd, output.c_str(), AT_REMOVEDIR);
    ::close(fd);
}

// Runs `command` through /bin/sh with its output thrown away, and returns how
// long the whole process took.
double timeCommand(const std::string& command)
{
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double elapsed = seconds(Clock::now() - start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "'%s' failed\n", command.c_str());
    return elapsed;
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

// The peak resident memory a scan adds, measured in a fresh process (this
// program started again), so no heap left over from earlier figures hides it.
long scanMemoryKiB(const fs::path& root)
{
    const std::string command = fs::read_symlink("/proc/self/exe").string() + " --scan-memory '" + root.string() + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return -1;
    long added = -1;
    if (std::fscanf(child, "%ld", &added) != 1)
        added = -1;
    ::pclose(child);
    return added;
}

// Ten batches of 100,000 entries of `root`: the newest still in its category
// folders, the rest undone, as after a week of tidying a large folder.
void makeLargeJournal(const fs::path& journalFolder, const fs::path& root)
{
    fs::remove_all(journalFolder);
    fs::create_directories(journalFolder);
    struct statx status {};
    ::statx(AT_FDCWD, root.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status);
    for (int b = 0; b < 10; ++b) {
        MoveBatch batch;
        batch.id = Uuid::random();
        batch.createdAt = 1.7e9 + b;
        batch.root = root;
        batch.identity = {1234, 99, 1700000000, 5};
        batch.moved = 100000;
        batch.isRestored = b < 9;
        for (int i = 0; i < 100000; ++i) {
            OrganizationItem item;
            item.name = entryName(i) + " from a camera roll";
            item.group = groupOf(item.name);
            item.modified = 1.7e9 + i + 0.123456789;
            item.bytes = 1000 + i;
            item.identity = {1234, uint64_t(100000 + i), 1700000000 + i, 123456789};
            batch.items.push_back(std::move(item));
        }
        journal::save(journalFolder, batch);
    }
}

// Reads every batch file of `journalFolder`, and nothing more.
void readJournalFloor(const fs::path& journalFolder)
{
    static char buffer[1 << 16];
    for (const auto& entry : fs::directory_iterator(journalFolder)) {
        if (entry.path().extension() != ".json")
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }
}

// The peak memory, in KiB, that this program run again with `flag` over
// `journalFolder` says its measured call added: a fresh process, so that
// nothing measured before counts.
long childMemoryKiB(const char* flag, const fs::path& journalFolder)
{
    const std::string command
        = fs::read_symlink("/proc/self/exe").string() + " " + flag + " '" + journalFolder.string() + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return -1;
    long added = -1;
    if (std::fscanf(child, "%ld", &added) != 1)
        added = -1;
    ::pclose(child);
    return added;
}

// The peak memory the history's summary of `journalFolder` adds.
long summaryMemoryKiB(const fs::path& journalFolder)
{
    return childMemoryKiB("--summary-memory", journalFolder);
}

// The child's side of summaryMemoryKiB: over the summary of an empty history.
int measureSummaryMemory(const fs::path& journalFolder)
{
    const fs::path empty = journalFolder.parent_path() / "empty-journal";
    fs::create_directories(empty);
    (void)historySummary(Organizer(empty));
    const long before = peakResidentKiB();
    const HistorySummary summary = historySummary(Organizer(journalFolder));
    const long added = peakResidentKiB() - before;
    std::printf("%ld %zu\n", added, summary.batches.size());
    return 0;
}

// Ten matches in each batch of the large journal.
const NamePatterns largeFindPattern{{"entry 1234?.*"}};

// The peak memory a find over `journalFolder` adds.
long findMemoryKiB(const fs::path& journalFolder)
{
    return childMemoryKiB("--find-memory", journalFolder);
}

// The child's side of findMemoryKiB: over a find in an empty history.
int measureFindMemory(const fs::path& journalFolder)
{
    const fs::path empty = journalFolder.parent_path() / "empty-journal";
    fs::create_directories(empty);
    (void)findEntries(Organizer(empty), largeFindPattern);
    const long before = peakResidentKiB();
    const FoundEntries found = findEntries(Organizer(journalFolder), largeFindPattern);
    const long added = peakResidentKiB() - before;
    std::printf("%ld %zu\n", added, found.matches.size());
    return 0;
}

// The child's side of scanMemoryKiB.
int measureScanMemory(const fs::path& root)
{
    const Organizer organizer(root / "unused-journal");
    const long before = peakResidentKiB();
    const OrganizationPreview preview = organizer.preview(root, FolderRule::kind, true);
    const long added = peakResidentKiB() - before;
    std::printf("%ld %zu\n", added, preview.items.size());
    return 0;
}

std::map<std::string, double> ratios;
std::map<std::string, double> mebibytes;

// A categories file as a person might write it, `count` patterns long: half
// extensions, half names with wildcards, in categories of five.
CustomCategories personsCategories(int count)
{
    CustomCategories categories;
    for (int i = 0; i < count; ++i) {
        if (i % 5 == 0)
            categories.categories.push_back({"分类" + std::to_string(i / 5), {}});
        categories.categories.back().patterns.push_back(i % 2 == 0 ? "*.ext" + std::to_string(i)
                                                                   : "*项目" + std::to_string(i) + "-*");
    }
    return categories;
}

void report(const std::string& name, double operation, double floor)
{
    std::printf("%-14s operation %9.2f ms   floor %9.2f ms\n", name.c_str(), operation * 1000, floor * 1000);
    ratios[name] = operation / floor;
}

// `count` idle processes, as many as a busy desktop runs, each with this
// process's descriptors and mappings; they go when this goes.
class IdleProcesses {
public:
    explicit IdleProcesses(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::pause();
                ::_exit(0);
            }
            if (child > 0)
                children_.push_back(child);
        }
    }
    IdleProcesses(const IdleProcesses&) = delete;
    IdleProcesses& operator=(const IdleProcesses&) = delete;
    ~IdleProcesses()
    {
        for (const pid_t child : children_)
            ::kill(child, SIGKILL);
        for (const pid_t child : children_)
            ::waitpid(child, nullptr, 0);
    }

private:
    std::vector<pid_t> children_;
};

// What the look through /proc cannot avoid: each process's descriptors listed
// and looked at without following them, and its maps file read whole.
void writersFloor()
{
    DIR* proc = ::opendir("/proc");
    char buffer[16384];
    while (const dirent* process = ::readdir(proc)) {
        if (process->d_name[0] < '0' || process->d_name[0] > '9')
            continue;
        const std::string prefix = std::string("/proc/") + process->d_name;
        if (DIR* descriptors = ::opendir((prefix + "/fd").c_str())) {
            struct stat status {};
            while (const dirent* descriptor = ::readdir(descriptors))
                ::fstatat(::dirfd(descriptors), descriptor->d_name, &status, AT_SYMLINK_NOFOLLOW);
            ::closedir(descriptors);
        }
        const int maps = ::open((prefix + "/maps").c_str(), O_RDONLY | O_CLOEXEC);
        if (maps >= 0) {
            while (::read(maps, buffer, sizeof buffer) > 0) {
            }
            ::close(maps);
        }
    }
    ::closedir(proc);
}

// `pairs` files of 1 MiB in `root` and one of each name in its category
// folder: half of them identical, half differing in their last byte only.
void makeSameSizePairs(const fs::path& root, int pairs)
{
    const fs::path category = root / std::string(Organizer::outputName) / "文档";
    fs::create_directories(category);
    std::string content(1024 * 1024, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = char('a' + i % 23);
    for (int i = 0; i < pairs; ++i) {
        const std::string name = "pair " + std::to_string(i) + ".txt";
        std::ofstream(root / name, std::ios::binary).write(content.data(), std::streamsize(content.size()));
        std::string other = content;
        if (i % 2 == 1)
            other.back() = 'Z';
        std::ofstream(category / name, std::ios::binary).write(other.data(), std::streamsize(other.size()));
    }
}

// What a comparison cannot avoid: both files of each pair read once.
void readPairsFloor(const fs::path& root)
{
    static char buffer[256 * 1024];
    const fs::path category = root / std::string(Organizer::outputName) / "文档";
    for (const auto& entry : fs::directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        for (const fs::path& file : {entry.path(), category / entry.path().filename()}) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            ::close(fd);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--scan-memory")
        return measureScanMemory(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "--summary-memory")
        return measureSummaryMemory(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "--find-memory")
        return measureFindMemory(argv[2]);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // An optional second argument picks one figure: scan, writers, apply, history or same.
    const std::string only = argc > 2 ? argv[2] : "";
    const auto wanted = [&](const char* figure) { return only.empty() || only == figure; };
    const fs::path base = fs::temp_directory_path() / ("verandel-bench-" + std::to_string(::getpid()));
    const Organizer organizer(base / "journal");

    // Scan, and how it grows.
    for (int count : {1000, 10000, 100000}) {
        if (!wanted("scan"))
            break;
        const fs::path root = base / ("scan" + std::to_string(count));
        makeMixedFolder(root, count, true);
        const double operation = measure(runs, [] {}, [&] { organizer.preview(root, FolderRule::kind, true); });
        const double floor = measure(runs, [] {}, [&] { scanFloor(root); });
        std::printf("scan %6d entries: %8.2f ms (%.2f us per entry)\n", count, operation * 1000, operation * 1e6 / count);
        if (count == 100000) {
            report("scan_100k", operation, floor);
            std::printf("scan_100k peak memory added: %.1f MiB\n", scanMemoryKiB(root) / 1024.0);
            // The same with a person's categories file of 50 patterns, most of
            // them asked of every name and none matching the folder's own.
            const CustomCategories categories = personsCategories(50);
            const double custom = measure(runs, [] {}, [&] {
                organizer.preview(root, FolderRule::kind, true, KeepList{}, categories);
            });
            report("scan_100k_categories", custom, floor);
        }
        fs::remove_all(root);
    }

    // The look through /proc for writers, with 1,000 more processes.
    if (wanted("writers")) {
        const IdleProcesses processes(1000);
        const double operation = measure(runs * 3, [] {}, [] { (void)platform::OpenForWriting::now(); });
        const double floor = measure(runs * 3, [] {}, [] { writersFloor(); });
        report("writers_1000", operation, floor);
    }

    // The write check's own cost: every file changed today, as in a Downloads
    // folder after a day's work or a fresh copy.
    for (int count : {10000, 100000}) {
        if (!wanted("scan"))
            break;
        const fs::path root = base / "scan-today";
        makeMixedFolder(root, count, true);
        const double old = measure(runs, [] {}, [&] { organizer.preview(root, FolderRule::kind, true); });
        makeMixedFolder(root, count, true, true);
        const double today = measure(runs, [] {}, [&] { organizer.preview(root, FolderRule::kind, true); });
        const double floor = measure(runs, [] {}, [&] { scanFloor(root); });
        std::printf("scan %6d entries, every file changed today: %8.2f ms (%.2f us per entry, %.2f us more"
                    " than with 1%% changed today)\n",
                    count, today * 1000, today * 1e6 / count, (today - old) * 1e6 / (count * 0.98));
        report(count == 10000 ? "scan_10k_today" : "scan_100k_today", today, floor);
        if (count == 100000) {
            // Side by side with the listing a person would make of the same folder.
            const double list = measure(runs, [] {}, [&] { timeCommand("ls -l " + quoted(root)); });
            std::printf("ls -l of the same folder: %8.2f ms\n", list * 1000);
            ratios["scan_100k_today_vs_ls"] = today / list;
        }
        fs::remove_all(root);
    }

    // A scan and an apply of 10,000 files changed today, side by side with one
    // `mv -n` of the same files into one folder.
    if (wanted("apply")) {
        constexpr int count = 10000;
        const fs::path root = base / "tidy-today";
        std::vector<double> tidyTimes, moveTimes;
        for (int run = 0; run < runs; ++run) {
            makePlainFiles(root, count);
            auto start = Clock::now();
            const OrganizationPreview preview = organizer.preview(root, FolderRule::kind, false);
            std::set<std::string> selected;
            for (const OrganizationItem& item : preview.items)
                selected.insert(item.name);
            organizer.apply(preview, selected);
            tidyTimes.push_back(seconds(Clock::now() - start));

            makePlainFiles(root, count);
            fs::create_directory(root / "moved");
            ::sync();
            moveTimes.push_back(timeCommand("find " + quoted(root) + " -maxdepth 1 -type f -print0 | xargs -0 mv -n -t "
                                            + quoted(root / "moved")));
            fs::remove_all(base / "journal");
        }
        std::printf("scan and apply of %d files changed today: %8.2f ms; find | xargs mv -n: %8.2f ms\n", count,
                    median(tidyTimes) * 1000, median(moveTimes) * 1000);
        ratios["tidy_10k_today_vs_mv"] = median(tidyTimes) / median(moveTimes);
        fs::remove_all(root);
    }

    // Apply and restore of 10,000 entries into 9 groups.
    if (wanted("apply")) {
        const fs::path root = base / "apply";
        constexpr int count = 10000;
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(entryName(i));
        std::vector<double> applyTimes, restoreTimes, emptiedTimes, applyFloors, restoreFloors, cleanupFloors;
        const std::set<std::string> selected(names.begin(), names.end());
        for (int run = 0; run < runs; ++run) {
            makePlainFiles(root, count);
            OrganizationPreview preview = organizer.preview(root, FolderRule::kind, false);
            auto start = Clock::now();
            const OrganizationResult applied = organizer.apply(preview, selected);
            applyTimes.push_back(seconds(Clock::now() - start));
            start = Clock::now();
            organizer.restore(*applied.batch);
            restoreTimes.push_back(seconds(Clock::now() - start));

            // The undo the command line and the notification make: the same,
            // and then the category folders it emptied removed.
            preview = organizer.preview(root, FolderRule::kind, false);
            const OrganizationResult again = organizer.apply(preview, selected);
            start = Clock::now();
            organizer.restore(*again.batch, EmptiedFolders::remove);
            emptiedTimes.push_back(seconds(Clock::now() - start));

            makePlainFiles(root, count);
            start = Clock::now();
            applyFloor(root, names);
            applyFloors.push_back(seconds(Clock::now() - start));
            start = Clock::now();
            restoreFloor(root, names);
            restoreFloors.push_back(seconds(Clock::now() - start));
            start = Clock::now();
            cleanupFloor(root);
            cleanupFloors.push_back(seconds(Clock::now() - start));
            fs::remove_all(base / "journal");
        }
        // Every file was made just now: each is checked for writers.
        report("apply_10k_today", median(applyTimes), median(applyFloors));
        report("restore_10k", median(restoreTimes), median(restoreFloors));
        report("restore_10k_emptied", median(emptiedTimes), median(restoreFloors) + median(cleanupFloors));
        std::printf("removing the emptied folders after an undo: %.2f ms more than the undo alone (floor %.2f ms)\n",
                    (median(emptiedTimes) - median(restoreTimes)) * 1000, median(cleanupFloors) * 1000);
        fs::remove_all(root);
    }

    // History over 1,000 batches of 100 items.
    if (wanted("history")) {
        const fs::path journalFolder = base / "journal";
        fs::remove_all(journalFolder);
        fs::create_directories(journalFolder);
        for (int b = 0; b < 1000; ++b) {
            MoveBatch batch;
            batch.id = Uuid::random();
            batch.createdAt = 1.7e9 + b;
            batch.root = "/home/someone/Desktop";
            batch.identity = {1234, 99, 1700000000, 5};
            batch.moved = 100;
            for (int i = 0; i < 100; ++i) {
                OrganizationItem item;
                item.name = entryName(i);
                item.group = groupOf(item.name);
                item.modified = 1.7e9 + i + 0.123456789;
                item.bytes = 1000 + i;
                item.identity = {1234, uint64_t(100000 + i), 1700000000 + i, 123456789};
                batch.items.push_back(item);
            }
            journal::save(journalFolder, batch);
        }
        const double operation = measure(runs, [] {}, [&] { organizer.history(); });
        const double floor = measure(runs, [] {}, [&] {
            for (const auto& entry : fs::directory_iterator(journalFolder)) {
                if (entry.path().extension() != ".json")
                    continue;
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                const nlohmann::json document = nlohmann::json::parse(text);
                if (document.is_discarded())
                    std::abort();
            }
        });
        report("history_1000", operation, floor);

        // A find over the same journal, against the history's own time: one
        // name of each batch matches.
        const NamePatterns pattern{{"ENTRY 42.*"}};
        const double found = measure(runs, [] {}, [&] {
            if (findEntries(organizer, pattern).matches.size() != 1000)
                std::abort();
        });
        std::printf("find_1000      operation %9.2f ms   history   %9.2f ms\n", found * 1000, operation * 1000);
        ratios["find_1000"] = found / operation;
    }

    // The history page's data over ten batches of 100,000 entries.
    if (wanted("history")) {
        const fs::path journalFolder = base / "large-journal";
        const fs::path root = base / "large-root";
        fs::create_directories(root);
        makeLargeJournal(journalFolder, root);
        const Organizer large(journalFolder);
        // The first opening reads every file whole and leaves each batch's
        // summary beside it; the page opens from those from then on.
        const double first = measure(1, [] {}, [&] { (void)historySummary(large); });
        const double operation = measure(runs, [] {}, [&] { (void)historySummary(large); });
        const double floor = measure(runs, [] {}, [&] { readJournalFloor(journalFolder); });
        report("history_page_1m", operation, floor);
        std::printf("history_page_1m: the first opening, which writes the summaries: %.2f ms\n", first * 1000);
        const double tracked = measure(1, [] {}, [&] { (void)trackedHistory(large); });
        std::printf("history_page_1m: the whole history with its progress, as the page read it before: %.2f ms\n",
                    tracked * 1000);
        mebibytes["history_page_1m"] = summaryMemoryKiB(journalFolder) / 1024.0;

        // The same with the newest batch of the folder as it is now, so that
        // each of its entries is looked up (none is there: each is missing).
        for (const MoveBatch& batch : large.history()) {
            if (batch.isRestored)
                continue;
            MoveBatch live = batch;
            live.identity = large.preview(root, FolderRule::kind, false).identity;
            journal::save(journalFolder, live);
        }
        const double live = measure(runs, [] {}, [&] { (void)historySummary(large); });
        std::printf("history_page_1m with the newest batch's folder as it is now, its entries looked up: %.2f ms\n",
                    live * 1000);
        // As the page shows it: at once from the summaries, then that batch's
        // figures filled in, off the main thread.
        QuickHistory quick;
        const double shown = measure(runs, [] {}, [&] { quick = quickHistorySummary(large); });
        const double filled = measure(runs, [] {}, [&] {
            for (const LaterLookup& later : quick.later)
                (void)fileSummary(large, later.file);
        });
        std::printf("history_page_1m_live: the page shown from the summaries %.2f ms (%.2f× the floor), "
                    "%zu batch's figures filled in after %.2f ms\n",
                    shown * 1000, shown / floor, quick.later.size(), filled * 1000);

        // A find over the same journal, against the whole history's time.
        const double found = measure(runs, [] {}, [&] { (void)findEntries(large, largeFindPattern); });
        const double history = measure(std::min(runs, 3), [] {}, [&] { (void)large.history(); });
        std::printf("find_1m        operation %9.2f ms   history   %9.2f ms\n", found * 1000, history * 1000);
        ratios["find_1m"] = found / history;
        mebibytes["find_1m"] = findMemoryKiB(journalFolder) / 1024.0;
        fs::remove_all(journalFolder);
        fs::remove_all(root);
    }

    // Telling identical same-size files from different ones: what a scan's
    // comparison of its conflicts costs, against reading the files.
    if (wanted("same")) {
        const fs::path root = base / "same-content";
        makeSameSizePairs(root, 1000);
        const OrganizationPreview preview = organizer.preview(root, FolderRule::kind, false);
        readPairsFloor(root); // both start from a warm cache
        std::size_t same = 0;
        const double operation = measure(runs, [] {}, [&] {
            const auto compared = compareConflicts(preview, std::chrono::hours(1));
            same = std::size_t(std::count_if(compared.begin(), compared.end(), [](const auto& pair) { return pair.second; }));
        });
        if (same != 500)
            std::fprintf(stderr, "same_content_1k: %zu pairs said the same, not 500\n", same);
        const double floor = measure(runs, [] {}, [&] { readPairsFloor(root); });
        report("same_content_1k", operation, floor);
        // For the record: a tool that finds duplicates, on the same files.
        if (::access("/usr/bin/jdupes", X_OK) == 0) {
            std::vector<double> times;
            for (int i = 0; i < runs; ++i)
                times.push_back(timeCommand("/usr/bin/jdupes -q -r " + quoted(root)));
            std::printf("same_content_1k: jdupes -r of the same pairs: %.2f ms\n", median(times) * 1000);
        }
        fs::remove_all(root);
    }

    fs::remove_all(base);
    std::printf("\n");
    for (const auto& [name, ratio] : ratios)
        std::printf("RATIO %s %.2f\n", name.c_str(), ratio);
    for (const auto& [name, mib] : mebibytes)
        std::printf("MIB %s %.1f\n", name.c_str(), mib);
    return 0;
}
