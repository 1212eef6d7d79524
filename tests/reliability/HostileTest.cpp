// Hostile names in the scanned folder and hostile files in the journal.

#include "BatchFixtures.hpp"
#include "Directory.hpp"
#include "Journal.hpp"
#include "Reliability.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cstring>
#include <fstream>
#include <thread>

using namespace verandel;
using namespace verandel::reliability;
using verandel::test::batchOf;
using verandel::test::replaced;

// Takes the names through scan, apply, history and restore, and compares them as plain byte
// strings at each stop. Trimming, Unicode normalization or a lost escape anywhere on the way would
// make a name differ from the one put in.
TEST(HostileTest, HostileNamesMoveAndComeBackByteForByte)
{
    Sandbox sandbox;
    // The first two names sit exactly at the 255-byte limit Linux file systems commonly set: 251 +
    // 4 for ".txt", and 85 characters of three bytes. The NFC and NFD names look the same on
    // screen but differ in bytes, so they have to stay two entries.
    const std::vector<std::string> names = {
        std::string(251, 'n') + ".txt",                 // 255 bytes
        [] { std::string name; for (int i = 0; i < 85; ++i) name += "长"; return name; }(), // 255 bytes of UTF-8
        "line\nbreak.txt",
        "tab\there.png",
        "\"double\" and 'single' quotes.pdf",
        "back\\slash.mp3",
        "-rf.txt",
        "--help",
        "emoji 😀🎉.png",
        "\u202Egnp.exe",                                // right-to-left override
        "\u200Fmark \u05E9\u05DC\u05D5\u05DD.txt",       // right-to-left mark and Hebrew
        "caf\u00E9.txt",                                // NFC
        "cafe\u0301.txt",                               // NFD twin
        " leading and trailing space ",
        "桌面分类 ",
        "%2F percent.zip",
    };
    // Neither name decodes as UTF-8: 0xff occurs nowhere in it, and 0xe9 opens a three-byte
    // sequence that the "." after it breaks off.
    const std::vector<std::string> notUtf8 = {"\xff\xfe.txt", "latin1 caf\xe9.txt"};
    for (const std::string& name : names)
        sandbox.add(name);
    // These names stay out of `names`, so the set comparison below fails if the scan offers one of
    // them, and the skipped count fails if one is dropped without being told.
    for (const std::string& name : notUtf8)
        sandbox.add(name);

    const OrganizationPreview preview = sandbox.scan();
    sandbox.adopt(preview);
    EXPECT_EQ(Sandbox::namesOf(preview), std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(preview.skipped, long(notUtf8.size()));

    const OrganizationResult applied = sandbox.organizer().apply(preview, Sandbox::namesOf(preview));
    EXPECT_EQ(applied.moved, long(names.size()));
    EXPECT_TRUE(applied.issues.empty());
    EXPECT_EQ(sandbox.check(Placement::rootOrCategory, "hostile names applied"), 0);
    // The moved count alone does not say where an entry went. This ties each one to the group its
    // preview item announced.
    for (const auto& item : preview.items)
        EXPECT_TRUE(fs::exists(sandbox.output() / item.group / item.name)) << item.name;

    const std::vector<MoveBatch> history = sandbox.organizer().history();
    ASSERT_EQ(history.size(), 1u);
    // Here the names have been through the journal's text, where quotes, backslashes and control
    // characters need escaping, so equality with the preview covers encoding and decoding
    // together.
    EXPECT_EQ(history[0].items, preview.items);
    EXPECT_EQ(sandbox.organizer().restore(history[0].id), (OrganizationResult{long(names.size()), {}}));
    EXPECT_EQ(sandbox.check(Placement::rootOnly, "hostile names restored"), 0);
    ++Figures::rounds;
}

// One way of spoiling a batch file. `make` is a plain function pointer, so the lambdas in the
// table can capture nothing and get all they need as arguments.
struct HostileFileCase {
    const char* testName;
    const char* description;
    // Makes the hostile file at `file`, given a valid batch text for it.
    void (*make)(const fs::path& file, const std::string& valid);
};

void writeText(const fs::path& file, const std::string& text)
{
    writeBytes(file, text);
}

// Rows that edit `valid` aim to change one thing and keep the rest well-formed, so that the
// refusal comes from that one field and not from broken syntax around it. The edits search for
// exact pieces of the encoder's output and have to follow it if its field names, order or spacing
// change.
const HostileFileCase hostileFiles[] = {
    {"Empty", "empty", [](const fs::path& file, const std::string&) { writeText(file, ""); }},
    {"Truncated", "truncated", [](const fs::path& file, const std::string& valid) { writeText(file, valid.substr(0, valid.size() / 2)); }},
    {"Huge", "huge", [](const fs::path& file, const std::string&) {
         // 50u << 20 is 52,428,800 bytes of "x" inside a correctly closed object, so the syntax
         // gives no reason to stop early.
         writeText(file, "{\"id\":\"" + std::string(50u << 20, 'x') + "\"}");
     }},
    {"DeeplyNestedOpen", "deeply nested and open", [](const fs::path& file, const std::string&) { writeText(file, std::string(100000, '[')); }},
    {"DeeplyNestedClosed", "deeply nested and closed", [](const fs::path& file, const std::string&) {
         // With all brackets matched, the text is legal JSON. A parser that recurses once per
         // bracket would go 100,000 calls deep and could exhaust the stack instead of reporting an
         // error.
         writeText(file, std::string(100000, '[') + std::string(100000, ']'));
     }},
    {"DeeplyNestedItems", "deeply nested items", [](const fs::path& file, const std::string& valid) {
         // The searched text is 9 characters long and ends in "[", so adding 8 puts `start` on
         // that bracket. `end` is the matching "]", and copying resumes at end + 1, on the comma
         // before "isRestored". The nested brackets thus replace the whole items value.
         const std::size_t start = valid.find("\"items\":[") + 8;
         const std::size_t end = valid.find("],\"isRestored\"");
         writeText(file, valid.substr(0, start) + std::string(100000, '[') + std::string(100000, ']')
                             + valid.substr(end + 1));
     }},
    {"IdOfTheWrongType", "id of the wrong type", [](const fs::path& file, const std::string& valid) {
         // Cuts away everything before "createdAt" and puts a numeric id in front. If that field
         // is not found, substr throws for the npos position, so the row cannot quietly turn into
         // something else.
         writeText(file, "{\"id\":5," + valid.substr(valid.find("\"createdAt\"")));
     }},
    {"RootOfTheWrongType", "root of the wrong type", [](const fs::path& file, const std::string& valid) {
         // The old path becomes the value of a spare key "_", which keeps the text well-formed:
         // "root":"/a" turns into "root":7,"_":"/a".
         writeText(file, replaced(valid, "\"root\":\"", "\"root\":7,\"_\":\""));
     }},
    {"ItemsAnObject", "items an object", [](const fs::path& file, const std::string& valid) {
         // The inner replacement opens the object and the outer one closes it. With just one of
         // them the brackets would not match, and the row would test syntax instead of the type.
         writeText(file, replaced(replaced(valid, "\"items\":[", "\"items\":{\"list\":["), "],\"isRestored\"",
                                  "]},\"isRestored\""));
     }},
    {"RestoredFlagAText", "restored flag a text", [](const fs::path& file, const std::string& valid) {
         writeText(file, replaced(valid, "\"isRestored\":false", "\"isRestored\":\"no\""));
     }},
    {"NegativeInode", "negative inode", [](const fs::path& file, const std::string& valid) {
         // An inode of 42 becomes -42, still a legal JSON number, so it takes a check of the range
         // to refuse it.
         writeText(file, replaced(valid, "\"inode\":", "\"inode\":-"));
     }},
    {"NameNotUtf8", "name not UTF-8", [](const fs::path& file, const std::string& valid) {
         writeText(file, replaced(valid, "\"name\":\"", "\"name\":\"\xff"));
     }},
    {"AFolder", "a folder", [](const fs::path& file, const std::string&) { fs::create_directories(file); }},
    {"LinkToAnEndlessDevice", "a link to an endless device", [](const fs::path& file, const std::string&) {
         // /dev/zero never reports an end of file, so a reader that follows the link and reads to
         // the end would not return.
         fs::create_symlink("/dev/zero", file);
     }},
};

class HostileJournalFileTest : public ::testing::TestWithParam<HostileFileCase> {};

// The spoiled file stands where the batch's own file belongs, so history() meets it while reading
// the journal and restore() when it looks up the id. Both have to fail with a message that
// contains the file's path.
TEST_P(HostileJournalFileTest, HistoryAndRestoreFailNamingTheFile)
{
    Sandbox sandbox;
    for (int i = 0; i < 5; ++i)
        sandbox.add("kept " + std::to_string(i) + ".txt");
    const OrganizationPreview preview = sandbox.scan();
    sandbox.adopt(preview);

    // The batch is built from the preview without an apply, so the entries are still in the
    // scanned folder. That is why the check at the end demands rootOnly.
    const MoveBatch batch = batchOf(preview);
    fs::create_directories(sandbox.journal());
    const fs::path file = journal::batchFile(sandbox.journal(), batch.id);
    GetParam().make(file, journal::encode(batch));

    const std::string listed = failureOf([&] { sandbox.organizer().history(); });
    EXPECT_NE(listed.find(file.string()), std::string::npos) << "history: " << listed;
    const std::string restored = failureOf([&] { sandbox.organizer().restore(batch.id); });
    EXPECT_NE(restored.find(file.string()), std::string::npos) << "restore: " << restored;
    ++Figures::faults;
    EXPECT_EQ(sandbox.check(Placement::rootOnly, GetParam().description), 0);
    ++Figures::rounds;
}

INSTANTIATE_TEST_SUITE_P(Journal, HostileJournalFileTest, ::testing::ValuesIn(hostileFiles), caseName<HostileFileCase>);

// A pipe named like a batch: reading it would wait for a writer forever while
// the journal lock is held. The test keeps a writer open, so a reader that got
// in blocks in read() on it, which /proc shows.
TEST(HostileTest, PipeInTheJournalIsNeverWaitedOn)
{
    Sandbox sandbox;
    fs::create_directories(sandbox.journal());
    const fs::path pipe = sandbox.journal() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // On Linux, O_RDWR opens a pipe at once, while O_WRONLY would wait here for a reader.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    int result[2];
    ASSERT_EQ(::pipe(result), 0);
    // history() runs in a child so that a blocked read cannot hang the test itself. Its message
    // comes back through `result`, which is read after the child is gone, so the message has to
    // fit into the pipe's buffer.
    const pid_t child = spawn([&] {
        ::close(writer); // only the test's own writer may keep the pipe open
        const std::string failure = failureOf([&] { sandbox.organizer().history(); });
        (void)!::write(result[1], failure.data(), failure.size());
        return 0;
    });
    ::close(result[1]);

    bool waitedOnThePipe = false;
    int status = 0;
    // With WNOHANG, waitpid gives 0 as long as the child runs. The loop therefore ends when the
    // child has finished or when it is caught reading the pipe.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // "<syscall number> <first argument> ..." while the child is in a call.
        std::ifstream syscallFile("/proc/" + std::to_string(child) + "/syscall");
        long number = -1;
        std::string descriptor;
        // While the child is not blocked, the file holds the word "running", the number fails to
        // parse and this round is passed over. For read() the first argument is the descriptor in
        // hexadecimal: "0x5" leads to the link fd/5 below.
        if (syscallFile >> number >> descriptor && number == SYS_read) {
            std::error_code error;
            // The overload with an error code returns an empty path if the descriptor is already
            // closed, which counts as no match instead of throwing.
            const fs::path target = fs::read_symlink(
                "/proc/" + std::to_string(child) + "/fd/" + std::to_string(std::stol(descriptor, nullptr, 16)), error);
            if (target == pipe) {
                waitedOnThePipe = true;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(writer); // a reader stuck in read() now sees the end of the file
    reap(child);
    ++Figures::faults;
    EXPECT_FALSE(waitedOnThePipe) << "history() read a pipe and would have waited forever";

    std::string failure;
    char buffer[4096];
    ssize_t got;
    // Ends at end of file, which needs the write end closed on both sides: the test closed its
    // copy after the spawn, and the child's went with the child.
    while ((got = ::read(result[0], buffer, sizeof buffer)) > 0)
        failure.append(buffer, std::size_t(got));
    ::close(result[0]);
    EXPECT_NE(failure.find(pipe.string()), std::string::npos) << failure;
    ++Figures::rounds;
}

// `root` and the identity vary separately. A foreign root with the old identity has to fail the
// folder check; a foreign root with its own identity gets past that and has to fail at the
// entries.
struct CraftedRootCase {
    const char* testName;
    const char* description;
    const char* root;      // relative to the sandbox's base, or "" for the scanned folder
    bool identityOfRoot;   // the batch keeps the scanned folder's identity
    const char* nameEdit;  // replaces the first item's name when set
    const char* groupEdit; // replaces the first item's group when set
    // What the restore gives: an error message, or issues (one line each).
    std::string (*expected)(const fs::path& batchFile);
};

// No issues give an empty text. The "name: reason" lines must match what the `expected` functions
// of the table build.
std::string issuesOf(const OrganizationResult& result)
{
    std::string text;
    for (const auto& issue : result.issues)
        text += issue.name + ": " + issue.reason + "\n";
    return text;
}

const CraftedRootCase craftedRoots[] = {
    {"RootElsewhere", "root names another folder", "Outside", true, nullptr, nullptr,
     [](const fs::path&) { return std::string(OrganizerError::changedFolder().what()); }},
    {"RootThroughALink", "root names a link to the scanned folder", "Link", true, nullptr, nullptr,
     // O_NOFOLLOW together with O_DIRECTORY: the kernel reports a link as no folder.
     [](const fs::path&) { return std::string(OrganizerError::system("打开文件夹", ENOTDIR).what()); }},
    {"RootElsewhereConsistent", "root names another folder with its own identity", "Outside", false, nullptr, nullptr,
     [](const fs::path&) {
         // Root and identity agree here, so the folder is accepted. The bait has the right names
         // but is not the recorded entries, so all four are reported missing, in name order.
         std::string text;
         for (int i = 0; i < 4; ++i)
             text += "crafted " + std::to_string(i) + ".txt: " + OrganizerError::missingItem().what() + "\n";
         return text;
     }},
    // A name or group that is no entry of a folder is never read as one.
    {"NameClimbsOut", "item name climbs out", "", true, "../Outside/decoy.txt", nullptr,
     [](const fs::path& file) {
         // The record is refused as a whole while it is read, so the outcome is one error naming
         // the field and not a list of issues. The index is 0 because the test edits items[0].
         return "整理记录“" + file.string() + "”无法读取：字段“items[0].name”不是有效的文件名。";
     }},
    {"GroupClimbsOut", "group climbs out", "", true, nullptr, "..",
     [](const fs::path& file) {
         return "整理记录“" + file.string() + "”无法读取：字段“items[0].group”不是有效的文件名。";
     }},
};

class CraftedRootTest : public ::testing::TestWithParam<CraftedRootCase> {};

// A genuine apply comes first, then an edited copy of its batch is saved beside it and restored.
// The genuine batch must still restore completely afterwards, which shows that the crafted one
// moved and spoiled nothing.
TEST_P(CraftedRootTest, RestoreNeverActsOutsideTheRecordedFolder)
{
    const CraftedRootCase& row = GetParam();
    Sandbox sandbox;
    for (int i = 0; i < 4; ++i)
        sandbox.add("crafted " + std::to_string(i) + ".txt");
    // Bait outside: an output folder holding entries of the same names.
    for (int i = 0; i < 4; ++i) {
        fs::create_directories(sandbox.outside() / outputName / "文档");
        writeBytes(sandbox.outside() / outputName / "文档" / ("crafted " + std::to_string(i) + ".txt"), "bait");
    }
    fs::create_directory_symlink(sandbox.root(), sandbox.base() / "Link");
    sandbox.rememberOutside();

    const OrganizationPreview preview = sandbox.scan();
    sandbox.adopt(preview);
    sandbox.organizer().apply(preview, Sandbox::namesOf(preview));
    // Read before the crafted batch is saved, while the genuine one is the sole batch in the
    // journal; at(0) throws if apply recorded none.
    const MoveBatch genuine = sandbox.organizer().history().at(0);

    MoveBatch crafted = genuine;
    // A batch's file is found by its id, so under the old id the save below would replace the
    // genuine record.
    crafted.id = Uuid::random();
    // Tests the first character, so "" keeps the recorded root. The name and group edits test the
    // pointer instead, and null means no edit there.
    if (*row.root)
        crafted.root = sandbox.base() / row.root;
    // Has to follow the root edit, because it reads the identity of the folder that `crafted.root`
    // names by now.
    if (!row.identityOfRoot)
        crafted.identity = Directory::openPath(crafted.root).identity();
    if (row.nameEdit)
        crafted.items[0].name = row.nameEdit;
    if (row.groupEdit)
        crafted.items[0].group = row.groupEdit;
    journal::save(sandbox.journal(), crafted);

    // Holds either the issues or the message of an exception, so one comparison covers both kinds
    // of refusal. It stays empty if the restore reports nothing, which no row expects.
    std::string outcome;
    try {
        outcome = issuesOf(sandbox.organizer().restore(crafted.id));
    } catch (const std::exception& error) {
        outcome = error.what();
    }
    ++Figures::faults;
    // Issues of the untouched entries (found back in their folders) are not expected.
    EXPECT_EQ(outcome, row.expected(journal::batchFile(sandbox.journal(), crafted.id)));
    EXPECT_EQ(sandbox.check(Placement::rootOrCategory, row.description), 0);

    // In the rows with an edited name or group, the unreadable record is still in the journal at
    // this point. Restoring another batch by its id must work regardless.
    EXPECT_TRUE(sandbox.organizer().restore(genuine.id).issues.empty());
    EXPECT_EQ(sandbox.check(Placement::rootOnly, std::string(row.description) + ", genuine restore"), 0);
    ++Figures::rounds;
}

INSTANTIATE_TEST_SUITE_P(Journal, CraftedRootTest, ::testing::ValuesIn(craftedRoots), caseName<CraftedRootCase>);
