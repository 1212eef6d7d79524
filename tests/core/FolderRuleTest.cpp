/*
 * Checks how FolderRule names the group for an entry, either by its kind or by the month of its
 * modification time, and how the rules are written as text. The kind test walks a table of names
 * with the group expected for each. The month tests depend on the time zone of the process, so
 * they set TZ through a scope object that puts the old value back; without it the results would
 * vary with the machine and a changed zone would leak into later tests.
 */
#include <verandel/FolderRule.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace verandel;

namespace {

// One row of the kind table. The label and the name go into the failure message; the group is the
// exact text that group() must return.
struct KindCase {
    const char* label;
    const char* name;
    bool isDirectory;
    const char* group;
};

// Many names fit more than one test, so these rows fix which one wins. The directory photos.zip is
// 文件夹 despite its extension, and a .png with a screenshot prefix is 截图 rather than 图片, while
// screenshot.txt stays 文档 because the prefix counts for images. backup.tar.gz is judged by gz, the
// part after the last period.
const KindCase kindCases[] = {
    {"folder named like an archive", "photos.zip", true, "文件夹"},
    {"folder without extension", "Projects", true, "文件夹"},
    {"last extension decides", "backup.tar.gz", false, "压缩包"},
    {"archive extension in capitals", "Archive.ZIP", false, "压缩包"},
    {"archive list before lookup", "data.7z", false, "压缩包"},
    {"rar", "old.rar", false, "压缩包"},
    {"no extension", "Makefile", false, "其他"},
    {"name ending in a period", "draft.", false, "其他"},
    {"screenshot prefix", "Screenshot 2024-05-01 at 10.00.00.png", false, "截图"},
    {"screen shot prefix with capitals", "Screen Shot 2020-01-01.PNG", false, "截图"},
    {"chinese screenshot prefix", "截屏2024-05-01 10.00.00.png", false, "截图"},
    {"chinese screen capture prefix", "屏幕截图 2024-05-01.jpg", false, "截图"},
    // What the Linux screenshot tools name their pictures, in Chinese and English.
    {"GNOME Shell, Chinese", "截图 2024-05-01 10-00-00.png", false, "截图"},
    {"GNOME Shell and gnome-screenshot, English", "Screenshot from 2024-05-01 10-00-00.png", false, "截图"},
    {"Xfce and KDE Spectacle, Chinese", "截图_2024-05-01_10-00-00.png", false, "截图"},
    {"Xfce, English", "Screenshot_2024-05-01_10-00-00.png", false, "截图"},
    {"KDE Spectacle, English", "Screenshot_20240501_100000.png", false, "截图"},
    {"MATE, English", "Screenshot at 2024-05-01 10-00-00.png", false, "截图"},
    {"gnome-screenshot, Chinese: the word comes last", "2024-05-01 10-00-00屏幕截图.png", false, "图片"},
    {"Flameshot: a date only", "2024-05-01_10-00.png", false, "图片"},
    {"grim: a date only", "20240501_10h00m00s_grim.png", false, "图片"},
    {"prefix later in the name", "my screenshot.png", false, "图片"},
    {"prefix only for images", "screenshot.txt", false, "文档"},
    {"plain image", "holiday.jpeg", false, "图片"},
    {"video", "clip.mp4", false, "视频"},
    {"video in capitals", "CLIP.MKV", false, "视频"},
    {"audio", "song.mp3", false, "音频"},
    {"audio flac", "song.flac", false, "音频"},
    {"pdf in capitals", "report.PDF", false, "文档"},
    {"plain text", "notes.txt", false, "文档"},
    {"markdown is text", "notes.md", false, "文档"},
    {"office document from the list", "budget.xlsx", false, "文档"},
    {"word document", "letter.docx", false, "文档"},
    {"e-book", "book.epub", false, "文档"},
    {"keynote from the list", "talk.key", false, "文档"},
    {"pages from the list", "essay.pages", false, "文档"},
    {"OpenDocument text", "letter.odt", false, "文档"},
    {"OpenDocument spreadsheet in capitals", "BUDGET.ODS", false, "文档"},
    {"OpenDocument presentation", "talk.odp", false, "文档"},
    {"OpenDocument drawing", "plan.odg", false, "文档"},
    {"flat OpenDocument text", "letter.fodt", false, "文档"},
    {"flat OpenDocument spreadsheet", "budget.fods", false, "文档"},
    {"flat OpenDocument presentation", "talk.fodp", false, "文档"},
    {"flat OpenDocument drawing", "plan.fodg", false, "文档"},
    {"pkg is an installer", "setup.pkg", false, "安装包"},
    {"iso image", "debian-12.iso", false, "安装包"},
    {"debian package", "tool_1.0_amd64.deb", false, "安装包"},
    {"rpm package", "tool-1.0.x86_64.rpm", false, "安装包"},
    {"appimage", "Tool-x86_64.AppImage", false, "安装包"},
    {"flatpak bundle", "tool.flatpak", false, "安装包"},
    {"snap package", "tool_1.0.snap", false, "安装包"},
    {"apple disk image", "Installer.dmg", false, "安装包"},
    {"virtual machine disk", "vm.qcow2", false, "安装包"},
    {"unknown extension", "data.qqqzzz", false, "其他"},
    {"known type of no family", "script.exe", false, "其他"},
};

// Sets the time zone for one scope. TZ belongs to the whole process, so nested objects must end in
// reverse order, and no other thread should use the environment meanwhile.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // Copied into a string before setenv runs, because the pointer getenv returned may not
        // hold the old value afterwards.
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        // A TZ that was not set is removed again rather than set to an empty text, which the C
        // library reads differently. tzset() then makes the restored zone take effect.
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

} // namespace

TEST(FolderRuleTest, KindFollowsTheTestsInOrder)
{
    for (const KindCase& c : kindCases)
        EXPECT_EQ(FolderRule(FolderRule::kind).group(c.name, c.isDirectory, 0), c.group) << c.label << ": " << c.name;
}

TEST(FolderRuleTest, MonthUsesTheCurrentTimeZone)
{
    const double lateOnMarch31Utc = 1711927800; // 2024-03-31 23:30 UTC
    {
        TimeZone utc("UTC0");
        EXPECT_EQ(FolderRule(FolderRule::month).group("a.txt", false, lateOnMarch31Utc), "2024-03");
    }
    {
        // POSIX counts offsets west of Greenwich as positive, so CST-8 is eight hours ahead of
        // UTC: 23:30 on 31 March becomes 07:30 on 1 April, and the group changes month.
        TimeZone beijing("CST-8");
        EXPECT_EQ(FolderRule(FolderRule::month).group("a.txt", false, lateOnMarch31Utc), "2024-04");
        // A folder gets a month group too.
        EXPECT_EQ(FolderRule(FolderRule::month).group("Projects", true, lateOnMarch31Utc), "2024-04");
    }
}

// The year is padded to four digits, so 987 gives 0987, and a longer one such as 12345 is not cut.
TEST(FolderRuleTest, MonthPadsShortYearsAndKeepsLongOnes)
{
    TimeZone utc("UTC0");
    const FolderRule month = FolderRule::month;
    EXPECT_EQ(month.group("a", false, 1709812800), "2024-03");        // 7 March 2024
    EXPECT_EQ(month.group("a", false, 1709812800.75), "2024-03");     // fractional seconds
    EXPECT_EQ(month.group("a", false, -31007404800.0), "0987-06");   // 1 June 987
    EXPECT_EQ(month.group("a", false, 327406060800.0), "12345-02");  // 1 February 12345
}

TEST(FolderRuleTest, RawValuesMatchExactly)
{
    EXPECT_EQ(FolderRule::fromRawValue("按文件类型"), FolderRule(FolderRule::kind));
    EXPECT_EQ(FolderRule::fromRawValue("按修改月份"), FolderRule(FolderRule::month));
    // Stray spaces, a shortened text, an added full stop and the enumerator names must all give no
    // value rather than the nearest rule.
    for (const char* nearMiss : {"", "按文件类型 ", " 按修改月份", "按文件", "kind", "month", "按修改月份。"})
        EXPECT_FALSE(FolderRule::fromRawValue(nearMiss).has_value()) << nearMiss;

    // The order counts as well: kind comes first, then month.
    const auto all = FolderRule::allCases();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].rawValue(), "按文件类型");
    EXPECT_EQ(all[1].rawValue(), "按修改月份");
    EXPECT_NE(all[0], all[1]);
}
