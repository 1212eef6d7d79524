/*
 * Turns the text typed for an option into a folder rule or a number of seconds, or throws a
 * UsageError that quotes it. Durations come in two forms, one starting at minutes and one that
 * also takes seconds; settleValue builds on the latter and adds an upper limit.
 */
#include "ArgumentValues.hpp"

#include "Arguments.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/Duration.hpp>

#include <QCoreApplication>

namespace verandel::CommandLine {

FolderRule ruleValue(const std::string& value)
{
    const QString name = QString::fromUtf8(value);
    const auto rule = Wording::ruleNamed(name);
    // All placeholders are filled by one arg call, so a "%2" inside the typed name stays text
    // instead of being replaced by a title.
    if (!rule)
        throw UsageError{QCoreApplication::translate("CommandLine", "未知的分类方式：%1（可用：kind、month、%2、%3）")
                             .arg(TerminalText::escaped(name), Wording::ruleTitle(FolderRule::kind),
                                  Wording::ruleTitle(FolderRule::month))};
    return *rule;
}

std::chrono::seconds spanValue(const std::string& name, const std::string& value)
{
    // This form has no seconds: "30s" fails here, though waitValue takes it.
    const std::optional<std::chrono::seconds> span = parseDuration(value);
    if (!span)
        throw UsageError{QCoreApplication::translate("CommandLine",
                                                     "选项 %1 的值 %2 不是时长：应为正整数加单位 m（分钟）、h（小时）、"
                                                     "d（天）或 w（周），如 30m、12h、2d、1w。")
                             .arg(QString::fromStdString(name), TerminalText::escaped(value))};
    return *span;
}

std::chrono::seconds waitValue(const std::string& name, const std::string& value)
{
    const std::optional<std::chrono::seconds> span = parseDurationWithSeconds(value);
    if (!span)
        throw UsageError{QCoreApplication::translate("CommandLine",
                                                     "选项 %1 的值 %2 不是时长：应为正整数加单位 s（秒）、m（分钟）、"
                                                     "h（小时）、d（天）或 w（周），如 30s、5m。")
                             .arg(QString::fromStdString(name), TerminalText::escaped(value))};
    return *span;
}

std::chrono::seconds settleValue(const std::string& name, const std::string& value)
{
    // Text that is no duration has already thrown here, with the message for waits.
    const std::chrono::seconds span = waitValue(name, value);
    // The limit itself passes: 7d or 1w is accepted, 8d is not.
    if (span > longestSettleTime)
        throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 的值 %2 太长：最多 7d。")
                             .arg(QString::fromStdString(name), TerminalText::escaped(value))};
    return span;
}

} // namespace verandel::CommandLine
