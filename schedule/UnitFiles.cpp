#include "UnitFiles.hpp"

#include "UnitText.hpp"

#include <verandel/Duration.hpp>
#include <verandel/platform/ConfigFolder.hpp>
#include <verandel/platform/Files.hpp>

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <map>
#include <system_error>

namespace verandel::UnitFiles {
namespace {

constexpr std::string_view prefix = "verandel-tidy-";
constexpr std::string_view serviceSuffix = ".service";
constexpr std::string_view timerSuffix = ".timer";
// systemd takes unit names of up to 255 characters.
constexpr std::size_t longestName = 255;

// A run at nine, spread over half an hour so that machines woken together do
// not all start at once; weekly on Monday.
constexpr std::string_view dailyCalendar = "*-*-* 09:00:00";
constexpr std::string_view weeklyCalendar = "Mon *-*-* 09:00:00";

constexpr std::string_view folderKey = "X-Verandel-Folder";
constexpr std::string_view ruleSetting = "X-Verandel-Rule";
constexpr std::string_view foldersSetting = "X-Verandel-IncludeFolders";
constexpr std::string_view ageSetting = "X-Verandel-OlderThan";
constexpr std::string_view frequencySetting = "X-Verandel-Frequency";

std::string setting(std::string_view key, std::string_view value)
{
    return std::string(key) + '=' + std::string(value) + '\n';
}

// The X-Verandel- settings of a unit file, as written. Lines are read as
// systemd reads them: trimmed, comments skipped; sections do not matter here.
std::map<std::string, std::string, std::less<>> settingsOf(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (!line.starts_with("X-Verandel-"))
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        key = key.substr(0, key.find_last_not_of(" \t") + 1);
        std::string_view value = line.substr(equals + 1);
        value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
        settings.insert_or_assign(std::string(key), std::string(value));
    }
    return settings;
}

std::optional<std::string_view> valueOf(const std::map<std::string, std::string, std::less<>>& settings, std::string_view key)
{
    const auto found = settings.find(key);
    if (found == settings.end())
        return std::nullopt;
    return std::string_view(found->second);
}

std::string hashOf(const std::filesystem::path& folder)
{
    const QByteArray bytes = QByteArray::fromStdString(folder.native());
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

} // namespace

std::filesystem::path folder()
{
    return platform::configFolder() / "systemd" / "user";
}

Names namesFor(const std::filesystem::path& folder)
{
    std::string stem = std::string(prefix) + UnitText::escapedPath(folder);
    if (stem.size() + serviceSuffix.size() > longestName)
        stem = std::string(prefix) + hashOf(folder);
    return {stem + std::string(serviceSuffix), stem + std::string(timerSuffix)};
}

std::string serviceText(const Schedule& schedule, const std::filesystem::path& program)
{
    const std::string& folder = schedule.folder.native();
    const std::string age = durationText(schedule.olderThan);
    // Nobody watches the run: it waits for a window or another run that is
    // writing the journal rather than lose its day.
    std::string command = UnitText::commandProgram(program.native()) + " apply " + UnitText::commandArgument(folder)
        + " --yes --notify --wait-for-lock";
    if (schedule.rule == FolderRule::month)
        command += " --by month";
    if (schedule.includeFolders)
        command += " --include-folders";
    command += " --older-than " + age;

    return "# Written by Verandel (桌面整理器) to tidy one folder on a schedule, with its\n"
           "# timer beside it; \"verandel schedule\" and the window's \"自动整理\" change and\n"
           "# remove both. The X-Verandel- settings are the schedule's, which Verandel\n"
           "# reads back and systemd ignores.\n"
           "[Unit]\n"
        + setting("Description", "Verandel: tidy \"" + UnitText::description(folder) + '"')
        + setting(folderKey, UnitText::settingValue(folder)) + setting(ruleSetting, ruleArgument(schedule.rule))
        + setting(foldersSetting, schedule.includeFolders ? "yes" : "no") + setting(ageSetting, age)
        + "\n"
          "[Service]\n"
          "Type=oneshot\n"
        + setting("ExecStart", command)
        + "# Exit status 3: some entries were left where they were and listed, which is done too.\n"
        + setting("SuccessExitStatus", "3");
}

std::string timerText(const Schedule& schedule)
{
    const bool weekly = schedule.frequency == ScheduleFrequency::weekly;
    const std::string& folder = schedule.folder.native();
    return "# Written by Verandel (桌面整理器) beside the service it starts; see there.\n"
           "[Unit]\n"
        + setting("Description",
                  "Verandel: tidy \"" + UnitText::description(folder) + (weekly ? "\" every week" : "\" every day"))
        + setting(folderKey, UnitText::settingValue(folder)) + setting(frequencySetting, frequencyKey(schedule.frequency))
        + "\n"
          "[Timer]\n"
        + setting("OnCalendar", weekly ? weeklyCalendar : dailyCalendar)
        + "RandomizedDelaySec=30min\n"
          "# A run missed while the computer was off happens when it next starts.\n"
          "Persistent=true\n"
          "\n"
          "[Install]\n"
          "WantedBy=timers.target\n";
}

std::optional<std::filesystem::path> folderOf(std::string_view service)
{
    const auto settings = settingsOf(service);
    const auto value = valueOf(settings, folderKey);
    if (!value)
        return std::nullopt;
    const auto folder = UnitText::settingFrom(*value);
    if (!folder || folder->empty() || folder->front() != '/')
        return std::nullopt;
    return std::filesystem::path(*folder);
}

std::optional<Schedule> read(std::string_view service, std::string_view timer)
{
    const auto folder = folderOf(service);
    if (!folder || folderOf(timer) != folder)
        return std::nullopt;
    const auto serviceSettings = settingsOf(service);
    const auto timerSettings = settingsOf(timer);
    const auto rule = valueOf(serviceSettings, ruleSetting);
    const auto folders = valueOf(serviceSettings, foldersSetting);
    const auto age = valueOf(serviceSettings, ageSetting);
    const auto frequency = valueOf(timerSettings, frequencySetting);
    if (!rule || !folders || !age || !frequency || (*folders != "yes" && *folders != "no"))
        return std::nullopt;
    const auto ruleRead = ruleFromArgument(*rule);
    const auto ageRead = parseDuration(*age);
    const auto frequencyRead = frequencyNamed(*frequency);
    if (!ruleRead || !ageRead || !frequencyRead)
        return std::nullopt;
    return Schedule{*folder, *frequencyRead, *ruleRead, *folders == "yes", *ageRead};
}

std::vector<Written> list(const std::filesystem::path& unitFolder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(unitFolder, error))
        return {};
    const platform::FileDescriptor descriptor = platform::openFolder(unitFolder);
    std::vector<Written> written;
    for (const std::string& name : platform::listFolder(descriptor)) {
        if (!name.starts_with(prefix) || !name.ends_with(serviceSuffix))
            continue;
        const std::string timer = name.substr(0, name.size() - serviceSuffix.size()) + std::string(timerSuffix);
        try {
            const std::string service = platform::readRegularFile(descriptor, name, unitFolder / name);
            const std::string timerText = platform::readRegularFile(descriptor, timer, unitFolder / timer);
            if (const auto schedule = read(service, timerText))
                written.push_back({*schedule, {name, timer}});
        } catch (const std::exception&) {
            // A unit of that name that is not a pair of readable files is no schedule of ours.
        }
    }
    std::sort(written.begin(), written.end(),
              [](const Written& a, const Written& b) { return a.schedule.folder < b.schedule.folder; });
    return written;
}

} // namespace verandel::UnitFiles
