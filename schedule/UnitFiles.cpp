/*
 * Turns a Schedule into the text of systemd user units and reads such text back. Going out,
 * namesFor picks the unit names from the folder, and serviceText and timerText build the contents.
 * Coming back, list pairs the units on disk and hands their text to read, which parses the
 * ExecStart command and the calendar and uses the X-Verandel- settings as a cross-check. Nothing
 * is kept in memory between calls, so writers and parsers must change together: an option written
 * but unknown to the parser makes the whole schedule unreadable. Nothing here writes to disk or
 * talks to the user manager.
 */
#include "UnitFiles.hpp"

#include "ScheduleLog.hpp"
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

// Units already on disk are found again by this prefix and the suffixes below, so changing one
// makes list() pass over schedules written earlier.
constexpr std::string_view prefix = "verandel-tidy-";
constexpr std::string_view serviceSuffix = ".service";
constexpr std::string_view timerSuffix = ".timer";
// systemd takes unit names of up to 255 characters.
constexpr std::size_t longestName = 255;

// A run at nine, spread over half an hour so that machines woken together do
// not all start at once; weekly on Monday.
constexpr std::string_view dailyCalendar = "*-*-* 09:00:00";
// read() compares both calendars as exact text, so another spelling of the same time counts as a
// calendar this program did not write.
constexpr std::string_view weeklyCalendar = "Mon *-*-* 09:00:00";

// The folder key goes into the service and the timer, so that read() can check both against the
// command.
constexpr std::string_view folderKey = "X-Verandel-Folder";
constexpr std::string_view ruleSetting = "X-Verandel-Rule";
constexpr std::string_view foldersSetting = "X-Verandel-IncludeFolders";
// Written for a scheduled run; a watch's service carries the settle and propose settings instead.
constexpr std::string_view ageSetting = "X-Verandel-OlderThan";
// Kept in the timer of a scheduled run, but in the service of a watch, which has no timer to hold
// it.
constexpr std::string_view frequencySetting = "X-Verandel-Frequency";
constexpr std::string_view settleSetting = "X-Verandel-Settle";
constexpr std::string_view proposeSetting = "X-Verandel-Propose";

// Ends the line itself, so the value must already be free of line breaks; folder paths go through
// UnitText before they come here.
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
        // A last line without a line break leaves the rest empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        // This test drops comment lines as well, since they begin with # or ; after trimming.
        if (!line.starts_with("X-Verandel-"))
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        key = key.substr(0, key.find_last_not_of(" \t") + 1);
        std::string_view value = line.substr(equals + 1);
        // For an empty or blank value the search gives npos, which min turns into the value's
        // length, leaving an empty value instead of cutting past the end.
        value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
        // When a key is repeated, the last line wins.
        settings.insert_or_assign(std::string(key), std::string(value));
    }
    return settings;
}

// The values of every "KEY=" line of a unit file, in order, read as systemd
// reads lines: trimmed, comments skipped.
std::vector<std::string> linesOf(std::string_view text, std::string_view key)
{
    // Repeated keys are all kept, in contrast to settingsOf, because callers need to see that
    // there is more than one. An empty "ExecStart=" followed by a full one gives two values, which
    // commandOf refuses.
    std::vector<std::string> values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#' || line[first] == ';')
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view name = line.substr(0, equals);
        // For a line that begins with "=", npos + 1 wraps to 0 and the name becomes empty, which
        // then fails the comparison below.
        name = name.substr(0, name.find_last_not_of(" \t") + 1);
        if (name != key)
            continue;
        std::string_view value = line.substr(equals + 1);
        value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
        values.emplace_back(value);
    }
    return values;
}

// What a service runs, when it is this program's "apply FOLDER --yes …" or
// "watch FOLDER --settle D …" with the options a schedule writes.
struct Command {
    std::filesystem::path folder;
    // Must stay the rule that a command without --by means, because ruleOptions writes --by for
    // month alone.
    FolderRule rule = FolderRule::kind;
    bool includeFolders = false;
    // For a watch this holds the settle time, as watchCommandOf stores it here.
    std::chrono::seconds olderThan{0};
    bool watch = false;
    bool propose = false;
    bool keepBoth = false;
    bool duplicates = false;
};

// Expects at least three words with an absolute folder in the third, which commandOf has checked.
// An unknown word refuses the whole command, since a schedule that left it out would misstate what
// the service does.
std::optional<Command> watchCommandOf(const std::vector<std::string>& words)
{
    Command command{words[2]};
    command.watch = true;
    std::optional<std::chrono::seconds> settle;
    for (std::size_t at = 3; at < words.size(); ++at) {
        const std::string& word = words[at];
        // An option that needs a value but stands last matches no branch with hasValue and falls
        // through to the refusal.
        const bool hasValue = at + 1 < words.size();
        if (word == "--include-folders") {
            command.includeFolders = true;
        } else if (word == "--propose") {
            command.propose = true;
        } else if (word == "--keep-both") {
            command.keepBoth = true;
        } else if (word == "--duplicates") {
            command.duplicates = true;
        } else if (word == "--by" && hasValue) {
            const auto rule = ruleFromArgument(words[++at]);
            if (!rule)
                return std::nullopt;
            command.rule = *rule;
        } else if (word == "--settle" && hasValue) {
            // Parsed with the variant that takes seconds, unlike the age of a scheduled run;
            // readWatch must use the same one for the setting.
            settle = parseDurationWithSeconds(words[++at]);
            if (!settle)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // The settle time has no default here: a watch without --settle is not one that
    // watchServiceText writes.
    if (!settle)
        return std::nullopt;
    command.olderThan = *settle;
    return command;
}

// Recognises a service by the shape of its single ExecStart line: program, "apply" or "watch",
// absolute folder, options. The first word is not compared with anything, so a service written for
// another program path still reads.
std::optional<Command> commandOf(std::string_view service)
{
    const std::vector<std::string> lines = linesOf(service, "ExecStart");
    if (lines.size() != 1)
        return std::nullopt;
    const auto words = UnitText::commandWords(lines.front());
    if (!words || words->size() < 3 || !(*words)[2].starts_with('/'))
        return std::nullopt;
    if ((*words)[1] == "watch")
        return watchCommandOf(*words);
    if ((*words)[1] != "apply")
        return std::nullopt;
    Command command{(*words)[2]};
    bool yes = false;
    std::optional<std::chrono::seconds> age;
    for (std::size_t at = 3; at < words->size(); ++at) {
        const std::string& word = (*words)[at];
        const bool hasValue = at + 1 < words->size();
        // --yes must be present for the command to count. The notify and lock options in the next
        // branch are accepted and dropped, so a service with or without them gives the same
        // Command.
        if (word == "--yes" || word == "-y") {
            yes = true;
        } else if (word == "--notify" || word == "--wait-for-lock" || word.starts_with("--wait-for-lock=")) {
        } else if (word == "--include-folders") {
            command.includeFolders = true;
        } else if (word == "--keep-both") {
            command.keepBoth = true;
        } else if (word == "--duplicates") {
            command.duplicates = true;
        } else if (word == "--by" && hasValue) {
            const auto rule = ruleFromArgument((*words)[++at]);
            if (!rule)
                return std::nullopt;
            command.rule = *rule;
        } else if (word == "--older-than" && hasValue) {
            age = parseDuration((*words)[++at]);
            if (!age)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // serviceText writes both --yes and --older-than in each scheduled run, so a command lacking
    // either is not taken for one.
    if (!yes || !age)
        return std::nullopt;
    command.olderThan = *age;
    return command;
}

// The folder an X-Verandel-Folder key names.
std::optional<std::filesystem::path> keyFolderOf(std::string_view unit)
{
    // Gives nothing for a missing key, a value that cannot be decoded or a path that is not
    // absolute. Compared with a command's folder, nothing is unequal to any path, so such a unit
    // ends up unconfirmed.
    const auto settings = settingsOf(unit);
    const auto found = settings.find(folderKey);
    if (found == settings.end())
        return std::nullopt;
    const auto folder = UnitText::settingFrom(found->second);
    if (!folder || folder->empty() || folder->front() != '/')
        return std::nullopt;
    return std::filesystem::path(*folder);
}

// The view points into the map, so the settings must outlive it; callers keep them in a named
// local rather than passing a temporary.
std::optional<std::string_view> valueOf(const std::map<std::string, std::string, std::less<>>& settings, std::string_view key)
{
    const auto found = settings.find(key);
    if (found == settings.end())
        return std::nullopt;
    return std::string_view(found->second);
}

// Hashes the path's raw bytes and keeps 16 hex digits, or 64 bits. The result has to stay the same
// from run to run, because the unit names of long paths are found again through it.
std::string hashOf(const std::filesystem::path& folder)
{
    const QByteArray bytes = QByteArray::fromStdString(folder.native());
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

} // namespace

// Names the place without creating it; list() copes with it being absent.
std::filesystem::path folder()
{
    return platform::configFolder() / "systemd" / "user";
}

// The folder alone decides the names, so a timer name comes back for a watch too, and changing the
// frequency keeps the same names.
Names namesFor(const std::filesystem::path& folder)
{
    std::string stem = std::string(prefix) + UnitText::escapedPath(folder);
    // Measured with the service suffix, the longer of the two, so the timer name fits as well. The
    // prefix takes 14 characters and ".service" 8, which leaves 233 for the escaped path; at 234
    // the hash takes over. Escaping can spend four characters on one byte, so a path of twenty
    // Chinese characters, at three bytes each, already needs 240.
    if (stem.size() + serviceSuffix.size() > longestName)
        stem = std::string(prefix) + hashOf(folder);
    return {stem + std::string(serviceSuffix), stem + std::string(timerSuffix)};
}

namespace {

// The options a scheduled run shares with a watch: how it sorts and what it
// does with a name taken in the category folder.
std::string ruleOptions(const Schedule& schedule)
{
    std::string options;
    // The kind rule is left unsaid, and commandOf fills it in from Command's default.
    if (schedule.rule == FolderRule::month)
        options += " --by month";
    if (schedule.includeFolders)
        options += " --include-folders";
    return options;
}

// These two options have no X-Verandel- setting of their own, so read() knows them from the
// command alone.
std::string sameNameOptions(const Schedule& schedule)
{
    std::string options;
    if (schedule.keepBoth)
        options += " --keep-both";
    if (schedule.duplicates)
        options += " --duplicates";
    return options;
}

std::string watchServiceText(const Schedule& schedule, const std::filesystem::path& program)
{
    const std::string& folder = schedule.folder.native();
    // One text serves both the command and the setting, so the two agree until somebody edits one
    // of them.
    const std::string settle = durationText(schedule.settle);
    std::string command = UnitText::commandProgram(program.native()) + " watch " + UnitText::commandArgument(folder)
        + " --settle " + settle + ruleOptions(schedule);
    if (schedule.propose)
        command += " --propose";
    command += sameNameOptions(schedule);

    // Type=exec makes the start itself fail when the program cannot be executed, so whoever starts
    // the unit hears of it. The [Install] section belongs here because no timer starts a watch:
    // enabling the service is what brings it up with the user manager.
    return "# Written by Verandel (桌面整理器) to tidy one folder as things settle in it:\n"
           "# the watch runs as long as the user manager does. \"verandel schedule\" and the\n"
           "# window's \"自动整理\" change and remove it. The X-Verandel- settings are the\n"
           "# schedule's, which Verandel reads back and systemd ignores.\n"
           "[Unit]\n"
        + setting("Description", "Verandel: tidy \"" + UnitText::description(folder) + "\" as things settle")
        + setting(folderKey, UnitText::settingValue(folder)) + setting(ruleSetting, ruleArgument(schedule.rule))
        + setting(foldersSetting, schedule.includeFolders ? "yes" : "no") + setting(settleSetting, settle)
        + setting(proposeSetting, schedule.propose ? "yes" : "no")
        + setting(frequencySetting, frequencyKey(ScheduleFrequency::whenSettled))
        + "\n"
          "[Service]\n"
          "Type=exec\n"
        + setting("ExecStart", command)
        + "# What it says goes to the user's journal. A watch that failed is started again,\n"
          "# not at once: what failed may take a moment to come back (a folder, a disk).\n"
          "Restart=on-failure\n"
          "RestartSec=30s\n"
          "# Exit status 2: the command itself is wrong, which trying again does not mend.\n"
          "RestartPreventExitStatus=2\n"
          "\n"
          "[Install]\n"
          "WantedBy=default.target\n";
}

} // namespace

// Expects an absolute folder, since commandOf refuses any other when the text is read back.
std::string serviceText(const Schedule& schedule, const std::filesystem::path& program)
{
    if (schedule.frequency == ScheduleFrequency::whenSettled)
        return watchServiceText(schedule, program);
    const std::string& folder = schedule.folder.native();
    const std::string age = durationText(schedule.olderThan);
    // Nobody watches the run: it waits for a window or another run that is
    // writing the journal rather than lose its day.
    std::string command = UnitText::commandProgram(program.native()) + " apply " + UnitText::commandArgument(folder)
        + " --yes --notify --wait-for-lock" + ruleOptions(schedule) + " --older-than " + age
        + sameNameOptions(schedule);

    // There is no [Install] section, as the timer is what gets enabled and starts this service.
    // With Type=oneshot the unit stays in its starting state until the run ends, so a timer that
    // elapses meanwhile does not begin a second run.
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
    // Any frequency but weekly gets the daily calendar, so this is meant for daily and weekly
    // schedules.
    const bool weekly = schedule.frequency == ScheduleFrequency::weekly;
    const std::string& folder = schedule.folder.native();
    // No Unit= line is written: systemd then starts the service with the timer's own stem, which
    // is why namesFor gives both the same one. The random delay puts a run between 09:00 and
    // 09:30.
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

// Goes by the command, not the folder setting, so a service whose ExecStart was edited reports the
// folder it really works on.
std::optional<std::filesystem::path> folderOf(std::string_view service)
{
    const auto command = commandOf(service);
    if (!command)
        return std::nullopt;
    return command->folder;
}

std::optional<std::filesystem::path> timerFolderOf(std::string_view timer)
{
    return keyFolderOf(timer);
}

namespace {

// A watch is its service alone, confirmed by the service's settings.
Read readWatch(std::string_view service, const Command& command)
{
    // Filled by position, so the order must follow Schedule's members. The command's one duration
    // is given twice, as the age and as the settle time.
    Schedule schedule{command.folder, ScheduleFrequency::whenSettled, command.rule, command.includeFolders,
                      command.olderThan, command.olderThan, command.propose, command.keepBoth, command.duplicates};
    const auto settings = settingsOf(service);
    const auto rule = valueOf(settings, ruleSetting);
    const auto folders = valueOf(settings, foldersSetting);
    const auto settle = valueOf(settings, settleSetting);
    const auto propose = valueOf(settings, proposeSetting);
    const auto frequency = valueOf(settings, frequencySetting);
    // Each optional is tested before it is dereferenced, so a missing setting means unconfirmed.
    // Rule and duration are compared after parsing, so another spelling of an equal duration still
    // confirms; yes and no are compared as text, so "true" does not.
    const bool confirmed = keyFolderOf(service) == command.folder && rule && ruleFromArgument(*rule) == command.rule
                           && folders && *folders == (command.includeFolders ? "yes" : "no") && settle
                           && parseDurationWithSeconds(*settle) == command.olderThan && propose
                           && *propose == (command.propose ? "yes" : "no") && frequency
                           && frequencyNamed(*frequency) == ScheduleFrequency::whenSettled;
    return Read{schedule, !confirmed};
}

} // namespace

bool isWatch(std::string_view service)
{
    // A service that cannot be parsed gives false, the same as a scheduled run.
    const std::optional<Command> command = commandOf(service);
    return command && command->watch;
}

std::optional<Read> read(std::string_view service, std::string_view timer)
{
    // What the units do is what counts: the folder, rule and options from the
    // service's command, the frequency from the timer's calendar.
    const std::optional<Command> command = commandOf(service);
    if (!command)
        return std::nullopt;
    if (command->watch)
        return readWatch(service, *command);
    const std::vector<std::string> calendars = linesOf(timer, "OnCalendar");
    std::optional<ScheduleFrequency> frequency;
    // Exactly one OnCalendar line must match. A second line, even beside a known one, leaves the
    // frequency open.
    if (calendars.size() == 1 && calendars.front() == dailyCalendar)
        frequency = ScheduleFrequency::daily;
    else if (calendars.size() == 1 && calendars.front() == weeklyCalendar)
        frequency = ScheduleFrequency::weekly;
    // Has to be noted before the fallback below fills in the frequency, or an unknown calendar
    // would later pass as confirmed.
    const bool calendarKnown = frequency.has_value();
    const auto timerSettings = settingsOf(timer);
    const auto frequencyKept = valueOf(timerSettings, frequencySetting);
    const auto frequencyNoted = frequencyKept ? frequencyNamed(*frequencyKept) : std::nullopt;
    // If somebody moves a daily timer to 18:00, the calendar matches nothing, but the setting
    // still says daily. The schedule is then listed as daily and marked as changed by hand.
    if (!frequency)
        frequency = frequencyNoted;
    // Neither the calendar nor the setting names a frequency, so there is no schedule to report.
    if (!frequency)
        return std::nullopt;
    Schedule schedule{command->folder, *frequency, command->rule, command->includeFolders, command->olderThan};
    schedule.keepBoth = command->keepBoth;
    schedule.duplicates = command->duplicates;
    Read read{std::move(schedule), false};

    // The settings only confirm it: where they say otherwise, the units were
    // changed by hand.
    const auto serviceSettings = settingsOf(service);
    const auto rule = valueOf(serviceSettings, ruleSetting);
    const auto folders = valueOf(serviceSettings, foldersSetting);
    const auto age = valueOf(serviceSettings, ageSetting);
    // The noted frequency must agree with the calendar too: a weekly calendar beside a setting
    // that says daily gives a weekly schedule, marked as changed.
    const bool confirmed = keyFolderOf(service) == command->folder && keyFolderOf(timer) == command->folder
                           && rule && ruleFromArgument(*rule) == command->rule && folders
                           && *folders == (command->includeFolders ? "yes" : "no") && age
                           && parseDuration(*age) == command->olderThan && frequencyNoted == frequency
                           && calendarKnown;
    read.changedByHand = !confirmed;
    return read;
}

std::vector<Written> list(const std::filesystem::path& unitFolder)
{
    std::error_code error;
    // The error_code form keeps a missing or unreachable folder from throwing; it counts as having
    // no schedules.
    if (!std::filesystem::is_directory(unitFolder, error))
        return {};
    // Opening and listing happen outside the try below, so their exceptions reach the caller,
    // while trouble with one unit costs that unit alone.
    const platform::FileDescriptor descriptor = platform::openFolder(unitFolder);
    std::vector<Written> written;
    for (const std::string& name : platform::listFolder(descriptor)) {
        // The search goes by services, so a timer left without its service is not listed.
        if (!name.starts_with(prefix) || !name.ends_with(serviceSuffix))
            continue;
        // Derived from the name found on disk, not from namesFor, so a service whose command now
        // names another folder is still paired with its own timer.
        const std::string timer = name.substr(0, name.size() - serviceSuffix.size()) + std::string(timerSuffix);
        try {
            const std::string service = platform::readRegularFile(descriptor, name, unitFolder / name);
            // A watch has no timer.
            const bool watch = isWatch(service);
            // A watch must be recognised before this point, because trying to read a timer it does
            // not have would drop it from the list.
            const std::string timerText = watch ? std::string() : platform::readRegularFile(descriptor, timer, unitFolder / timer);
            // Units that parse as no schedule are passed over without a log line; the warning
            // below is for exceptions. A watch gets an empty timer name, which tells callers that
            // there is none.
            if (const auto schedule = read(service, timerText))
                written.push_back({schedule->schedule, {name, watch ? std::string() : timer}, schedule->changedByHand});
        } catch (const std::exception& unreadable) {
            // A unit of that name that is not a pair of readable files is no schedule of ours.
            qCWarning(scheduleLog, "%s is not listed: %s", name.c_str(), unreadable.what());
        }
    }
    // Gives callers a steady order whatever order the folder lists its names in. Two units that
    // name the same folder may come in either order.
    std::sort(written.begin(), written.end(),
              [](const Written& a, const Written& b) { return a.schedule.folder < b.schedule.folder; });
    return written;
}

} // namespace verandel::UnitFiles
