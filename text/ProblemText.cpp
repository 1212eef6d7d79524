/*
 * Turns a Problem, or an exception that one can be taken from, into a message in the user's
 * language. The central step is a switch on the problem's code. Failed steps, unreadable batch
 * files and bad lines of a settings file each have a helper that puts the reason into a sentence
 * naming the file, and the remaining codes have a fixed or lightly filled text. An exception that
 * holds several settings problems becomes one line for each of them; other exceptions are reduced
 * to a single Problem first. The settings wordings hand what is not about a line back to the
 * central switch, so the two call each other. No state is kept: each call looks its translation up
 * anew.
 */
#include "ProblemText.hpp"

#include "Formatting.hpp"
#include "Wording.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/SameName.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace verandel::ProblemText {
namespace {

// For display only: with the home folder /home/u, "/home/u/Docs" becomes "~/Docs", which the file
// functions would not find. Problem::detail is passed here too where it holds a path, as the
// string converts to a path by itself.
QString pathText(const std::filesystem::path& path)
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(path.c_str()));
}

// The reason comes from the C library, so it follows the process's locale and not the installed Qt
// translators. That is why it is decoded as local 8-bit text and not looked up with translate(). A
// number the library does not know still gives a text.
QString systemReason(int errorNumber)
{
    // Lives only as long as this call; the QString takes its own copy of the text before the
    // buffer goes.
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in buffer.
    return QString::fromLocal8Bit(strerror_r(errorNumber, buffer, sizeof buffer));
}

// "<step> “%1” failed: %2", with the path as %1 and the reason as %2.
QString stepWithPath(ProblemStep step)
{
    // Each template must keep both %1 and %2, in the translations too, because stepFailed() and
    // stepWithoutPath() fill the two together. The switch has no default, so a compiler that warns
    // about unhandled enumerators can point out a step added without a text.
    switch (step) {
    case ProblemStep::none: return QCoreApplication::translate("ProblemText", "处理“%1”失败：%2");
    case ProblemStep::openFolder: return QCoreApplication::translate("ProblemText", "打开文件夹“%1”失败：%2");
    case ProblemStep::readFolder: return QCoreApplication::translate("ProblemText", "读取文件夹“%1”失败：%2");
    case ProblemStep::readFile: return QCoreApplication::translate("ProblemText", "读取文件“%1”失败：%2");
    case ProblemStep::makeCategoryFolder: return QCoreApplication::translate("ProblemText", "创建分类文件夹“%1”失败：%2");
    case ProblemStep::moveFile: return QCoreApplication::translate("ProblemText", "移动“%1”失败：%2");
    case ProblemStep::openJournal: return QCoreApplication::translate("ProblemText", "打开整理记录“%1”失败：%2");
    case ProblemStep::listFolder: return QCoreApplication::translate("ProblemText", "读取文件夹“%1”的内容失败：%2");
    case ProblemStep::createTemporaryFile: return QCoreApplication::translate("ProblemText", "创建临时文件“%1”失败：%2");
    case ProblemStep::writeFolder: return QCoreApplication::translate("ProblemText", "写入文件夹“%1”失败：%2");
    case ProblemStep::writeFile: return QCoreApplication::translate("ProblemText", "写入文件“%1”失败：%2");
    case ProblemStep::setPermissions: return QCoreApplication::translate("ProblemText", "设置文件权限“%1”失败：%2");
    case ProblemStep::saveFile: return QCoreApplication::translate("ProblemText", "保存文件“%1”失败：%2");
    case ProblemStep::createFolder: return QCoreApplication::translate("ProblemText", "创建文件夹“%1”失败：%2");
    case ProblemStep::removeFile: return QCoreApplication::translate("ProblemText", "删除文件“%1”失败：%2");
    }
    // Reached only by a value that none of the cases names, as each case returns; it reads the
    // same as ProblemStep::none.
    return QCoreApplication::translate("ProblemText", "处理“%1”失败：%2");
}

// The same step when the problem names no path (a caller's own error).
QString stepWithoutPath(ProblemStep step)
{
    // Whatever branch is taken, the result has one open marker, %1, for the reason.
    switch (step) {
    case ProblemStep::openFolder: return QCoreApplication::translate("ProblemText", "打开文件夹失败：%1");
    case ProblemStep::readFolder: return QCoreApplication::translate("ProblemText", "读取文件夹失败：%1");
    case ProblemStep::readFile: return QCoreApplication::translate("ProblemText", "读取文件失败：%1");
    case ProblemStep::makeCategoryFolder: return QCoreApplication::translate("ProblemText", "创建分类文件夹失败：%1");
    case ProblemStep::moveFile: return QCoreApplication::translate("ProblemText", "移动文件失败：%1");
    case ProblemStep::openJournal: return QCoreApplication::translate("ProblemText", "打开整理记录失败：%1");
    // The other steps borrow the template with a path: the path's place gets a general phrase, and
    // the reason's place gets a literal "%1". So "写入文件“%1”失败：%2" becomes "写入文件“已打开的文件夹”失败：%1",
    // ready for the caller's arg(). Both must go in with one arg() call; in two calls, the first
    // marker's text and the new "%1" could be mixed up.
    default: return stepWithPath(step).arg(QCoreApplication::translate("ProblemText", "已打开的文件夹"), QStringLiteral("%1"));
    }
}

QString stepFailed(const Problem& problem, const QString& reason)
{
    // The template has to match the arg() call: one marker without a path, two with one.
    if (problem.path.empty())
        return stepWithoutPath(problem.step).arg(reason);
    // Both filled in one pass, so a path holding "%2" stays a path.
    return stepWithPath(problem.step).arg(pathText(problem.path), reason);
}

// What a batch file's field should have held (Problem::detail).
QString expectedKind(const std::string& kind)
{
    // The kinds are fixed keys, compared exactly, and not text for the user.
    if (kind == "object") return QCoreApplication::translate("ProblemText", "对象");
    if (kind == "array") return QCoreApplication::translate("ProblemText", "数组");
    if (kind == "string") return QCoreApplication::translate("ProblemText", "文本");
    if (kind == "boolean") return QCoreApplication::translate("ProblemText", "布尔值（true 或 false）");
    if (kind == "number") return QCoreApplication::translate("ProblemText", "数字");
    if (kind == "int32") return QCoreApplication::translate("ProblemText", "32 位有符号整数");
    if (kind == "int64") return QCoreApplication::translate("ProblemText", "64 位有符号整数");
    if (kind == "uint64") return QCoreApplication::translate("ProblemText", "64 位无符号整数");
    // A kind without a wording here is shown as its key, so the sentence around it does not end in
    // a gap.
    return QString::fromStdString(kind);
}

// Why a batch file cannot be read.
QString unreadableBatch(const Problem& problem, const QString& why)
{
    // `why` comes in as a translated clause without a full stop, since the template adds one. Path
    // and clause are filled in one pass, so a "%2" in a file name is left alone.
    return QCoreApplication::translate("ProblemText", "整理记录“%1”无法读取：%2。").arg(pathText(problem.path), why);
}

// A line of the keep list that is no pattern: why, without the file and line.
QString keepLineFault(ProblemCode code)
{
    // categoryLineFault() uses these texts as well, for the mistakes both kinds of pattern share,
    // so they must not mention the keep list. A code outside this switch gives an empty string.
    switch (code) {
    case ProblemCode::keepLineNotUtf8: return QCoreApplication::translate("KeepList", "不是有效的 UTF-8 文本");
    case ProblemCode::keepLineHoldsSlash:
        return QCoreApplication::translate("KeepList", "模式只与项目的名称比较，不能含有“/”");
    case ProblemCode::keepLineUnclosedBracket: return QCoreApplication::translate("KeepList", "“[”没有对应的“]”");
    case ProblemCode::keepLineTrailingBackslash:
        return QCoreApplication::translate("KeepList", "末尾的“\\”后面没有字符");
    case ProblemCode::keepPatternBlankAtEnd:
        return QCoreApplication::translate("KeepList", "开头或末尾的空格会在读文件时去掉；名称里那里的空格请写成“\\ ”");
    case ProblemCode::keepPatternComment:
        return QCoreApplication::translate("KeepList", "空格后面的“#”会被读成注释的开头；名称里的“#”请写成“\\#”");
    default: return {};
    }
}

QString keepLine(const Problem& problem)
{
    if (problem.path.empty() || problem.line == 0)
        return keepLineFault(problem.code);
    return QCoreApplication::translate("KeepList", "保留列表 %1 第 %2 行：%3")
        .arg(pathText(problem.path), QString::number(problem.line), keepLineFault(problem.code));
}

// A line of the categories file that is wrong: why, without the file and line.
QString categoryLineFault(const Problem& problem)
{
    // What the detail holds depends on the code: the category's name for a bad, repeated or
    // overlong name, but a fixed key for a bad pattern.
    const QString detail = QString::fromStdString(problem.detail);
    switch (problem.code) {
    case ProblemCode::categoryPatternOutside:
        return QCoreApplication::translate("Categories", "模式前面没有“[分类名]”一行");
    case ProblemCode::categoryBadHeading: return QCoreApplication::translate("Categories", "应写成“[分类名]”");
    case ProblemCode::categoryBadName:
        // This name gets its own explanation because it is already used for a folder inside the
        // output folder. The template holds %1 twice, and arg() fills both places with the name.
        if (problem.detail == duplicatesGroup)
            return QCoreApplication::translate("Categories", "“%1”不能作为分类文件夹的名称：“%2/%1”是放重复项目的地方")
                .arg(detail, Wording::outputName());
        return QCoreApplication::translate("Categories", "“%1”不能作为分类文件夹的名称").arg(detail);
    case ProblemCode::categoryDuplicateName:
        return QCoreApplication::translate("Categories", "分类“%1”前面已经有了").arg(detail);
    // The size is taken from the std::string, which counts bytes as the limit does. The QString
    // counts UTF-16 units: a name of 90 Chinese characters is 270 bytes in UTF-8 and over the
    // limit, yet only 90 units long.
    case ProblemCode::categoryNameTooLong:
        return QCoreApplication::translate("Categories", "分类名有 %1 个字节，文件夹的名称最多 255 个字节")
            .arg(problem.detail.size());
    // The detail is a key that says what is wrong with the pattern. Most keys share the keep
    // list's wording.
    case ProblemCode::categoryBadPattern:
        if (problem.detail == "not-utf8") return keepLineFault(ProblemCode::keepLineNotUtf8);
        // Not shared with the keep list, where no slash is allowed at all: a category pattern may
        // end in "/" to mean a folder.
        if (problem.detail == "holds-slash")
            return QCoreApplication::translate("Categories", "模式只与项目的名称比较，只能在末尾写“/”表示文件夹");
        if (problem.detail == "unclosed-bracket") return keepLineFault(ProblemCode::keepLineUnclosedBracket);
        if (problem.detail == "trailing-backslash") return keepLineFault(ProblemCode::keepLineTrailingBackslash);
        if (problem.detail == "blank-at-end") return keepLineFault(ProblemCode::keepPatternBlankAtEnd);
        if (problem.detail == "comment") return keepLineFault(ProblemCode::keepPatternComment);
        // Catches every other key, so the text lists the remaining rules together.
        return QCoreApplication::translate("Categories", "模式不能为空、换行、以“#”开头或写成“[…]”");
    default: return {};
    }
}

// A folder or a program that a unit file cannot name (Problem::detail says why).
QString unitPathRefused(const Problem& problem)
{
    const QString path = pathText(problem.path);
    if (problem.detail == "not-utf8")
        return QCoreApplication::translate("ProblemText", "“%1”的名称不是有效的 UTF-8 文本，无法写进 systemd 单元文件。").arg(path);
    if (problem.detail == "special-character")
        return QCoreApplication::translate("ProblemText", "程序路径“%1”含有控制字符、引号或反斜杠，systemd 无法运行它。").arg(path);
    // A detail with no wording of its own still names the path, only without a reason.
    return QCoreApplication::translate("ProblemText", "“%1”无法写进 systemd 单元文件。").arg(path);
}

// A settings file that is a link to no regular file: the link, and where it leads.
QString linkLeadsNowhere(const Problem& problem)
{
    // Here the detail is a path, the one the link leads to or loops through, while problem.path is
    // the link itself. The finished clause becomes the reason in stepFailed(), which gives
    // "读取文件“<link>”失败：它是指向“<target>”的符号链接，那里没有文件" for a missing target in the readFile step.
    const QString target = pathText(problem.detail);
    switch (problem.code) {
    case ProblemCode::settingsLinkMissing:
        return stepFailed(problem, QCoreApplication::translate("ProblemText", "它是指向“%1”的符号链接，那里没有文件").arg(target));
    case ProblemCode::settingsLinkLoop:
        return stepFailed(problem, QCoreApplication::translate("ProblemText", "它是符号链接，经由“%1”绕成了一圈，到不了文件").arg(target));
    case ProblemCode::settingsLinkToFolder:
        return stepFailed(problem, QCoreApplication::translate("ProblemText", "它是指向文件夹“%1”的符号链接，不是指向文件").arg(target));
    // Serves settingsLinkNotFile, the one other code that shown() sends here.
    default:
        return stepFailed(problem, QCoreApplication::translate("ProblemText", "它是指向“%1”的符号链接，那里不是普通文件").arg(target));
    }
}

QString categoryLine(const Problem& problem)
{
    // The same rule as in keepLine(), but the whole problem is passed on, because the fault's text
    // needs the detail as well as the code.
    if (problem.path.empty() || problem.line == 0)
        return categoryLineFault(problem);
    return QCoreApplication::translate("Categories", "分类文件 %1 第 %2 行：%3")
        .arg(pathText(problem.path), QString::number(problem.line), categoryLineFault(problem));
}

} // namespace

// `message` is used only when the code says nothing: for ProblemCode::unknown and for a value no
// case names. A caller that passes {} therefore relies on the code having a text of its own.
QString shown(const Problem& problem, std::string_view message)
{
    const QString field = QString::fromStdString(problem.field);
    // No default here either, so that a new code without a text can draw a compiler warning.
    switch (problem.code) {
    case ProblemCode::unknown:
        // The length is passed because a string_view need not end in a NUL.
        return QString::fromUtf8(message.data(), qsizetype(message.size()));
    case ProblemCode::systemError: return stepFailed(problem, systemReason(problem.errorNumber));
    case ProblemCode::notRegularFile: return stepFailed(problem, QCoreApplication::translate("ProblemText", "不是普通文件"));
    case ProblemCode::journalBusy: return QCoreApplication::translate("ProblemText", "另一个窗口正在写入整理记录，请稍后重试。");
    case ProblemCode::folderChanged: return QCoreApplication::translate("ProblemText", "原文件夹已变化，操作已停止。");
    case ProblemCode::entryChanged: return QCoreApplication::translate("ProblemText", "源项目已移动或被替换，请重新扫描。");
    case ProblemCode::entryMissing: return QCoreApplication::translate("ProblemText", "分类文件夹里找不到原项目。");
    case ProblemCode::nameTaken: return QCoreApplication::translate("ProblemText", "目标位置已有同名项目。");
    case ProblemCode::invalidName: return QCoreApplication::translate("ProblemText", "文件名不适用于此操作。");
    // From here to entryNotDuplicate the texts are short phrases without a closing full stop,
    // unlike the whole sentences around them.
    case ProblemCode::entryBeingWritten: return QCoreApplication::translate("ProblemText", "正在被其他程序写入");
    case ProblemCode::entryKept: return QCoreApplication::translate("ProblemText", "在保留列表中");
    case ProblemCode::entryBeingEdited: return QCoreApplication::translate("ProblemText", "正在编辑");
    case ProblemCode::folderInUse: return QCoreApplication::translate("ProblemText", "里面有正在使用的文件");
    case ProblemCode::folderNotChecked:
        return QCoreApplication::translate("ProblemText", "里面的项目太多或无法读取，无法确认没有正在使用的文件");
    case ProblemCode::entryChangedRecently: return QCoreApplication::translate("ProblemText", "扫描之后又有改动，这次不整理");
    case ProblemCode::entryUseNotChecked:
        return QCoreApplication::translate("ProblemText", "在沙箱中运行，无法确认没有其他程序在使用");
    case ProblemCode::entryOnOtherFileSystem: return QCoreApplication::translate("ProblemText", "位于另一个磁盘上");
    case ProblemCode::entryNotDuplicate:
        return QCoreApplication::translate("ProblemText", "与分类文件夹中的同名项目内容不同，没有放进重复");
    case ProblemCode::diskNotConnected: return QCoreApplication::translate("ProblemText", "这个文件夹所在的磁盘没有接上。");
    case ProblemCode::unsafeFileSystem:
        return QCoreApplication::translate("ProblemText", "此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此没有移动。");
    case ProblemCode::journalNameNotUtf8: return QCoreApplication::translate("ProblemText", "整理记录无法写成 JSON：其中的名称不是有效的 UTF-8 文本。");
    case ProblemCode::journalInvalidTime: return QCoreApplication::translate("ProblemText", "整理记录无法写成 JSON：其中有一个无效的时间。");
    case ProblemCode::journalNotJson:
        // The detail is the position as text and goes in unchanged: "12" gives "第 12 个字节附近".
        return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "内容不是有效的 JSON（第 %1 个字节附近）").arg(QString::fromStdString(problem.detail)));
    case ProblemCode::journalNumberTooLarge: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "内容里有一个超出范围的数字"));
    case ProblemCode::journalNotObject: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "内容应为一个 JSON 对象"));
    case ProblemCode::journalWrongType:
        return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”应为%2").arg(field, expectedKind(problem.detail)));
    case ProblemCode::journalOutOfRange:
        // The kind names the range: "int32" gives "应为 32 位有符号整数范围内的整数".
        return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”应为 %2范围内的整数").arg(field, expectedKind(problem.detail)));
    case ProblemCode::journalNotInteger: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”应为整数，不能带小数").arg(field));
    case ProblemCode::journalEmptyField: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”为空").arg(field));
    case ProblemCode::journalMissingField: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "缺少字段“%1”").arg(field));
    case ProblemCode::journalInvalidId: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”不是有效的 UUID").arg(field));
    case ProblemCode::journalInvalidRoot: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”不是有效的文件网址").arg(field));
    case ProblemCode::journalDuplicateKey: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "键 %1 出现了两次").arg(field));
    case ProblemCode::journalMovedOutOfRange:
        // The detail is the upper bound, the number of items in the record: with "5" the text says
        // the field should be between 0 and 5.
        return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”应在 0 到 %2 之间，即不超过记录里的项目数")
                                            .arg(field, QString::fromStdString(problem.detail)));
    case ProblemCode::journalMovedWithoutItems:
        return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”大于 0，记录里却没有项目").arg(field));
    case ProblemCode::journalNegativeSize: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”不能为负数").arg(field));
    case ProblemCode::journalInvalidNanoseconds:
        return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”应在 0 到 999999999 之间").arg(field));
    case ProblemCode::journalInvalidName: return unreadableBatch(problem, QCoreApplication::translate("ProblemText", "字段“%1”不是有效的文件名").arg(field));
    case ProblemCode::keepLineNotUtf8:
    case ProblemCode::keepLineHoldsSlash:
    case ProblemCode::keepLineUnclosedBracket:
    case ProblemCode::keepLineTrailingBackslash: return keepLine(problem);
    case ProblemCode::keepPatternNotALine:
        return QCoreApplication::translate("KeepList", "保留列表的每一行是一个模式，不能为空、换行或以“#”开头");
    case ProblemCode::keepPatternBlankAtEnd:
    // Goes straight to the fault, so no file or line is named even if the problem carries them.
    case ProblemCode::keepPatternComment: return keepLineFault(problem.code);
    case ProblemCode::categoryPatternOutside:
    case ProblemCode::categoryBadHeading:
    case ProblemCode::categoryBadName:
    case ProblemCode::categoryDuplicateName:
    case ProblemCode::categoryBadPattern:
    case ProblemCode::categoryNameTooLong: return categoryLine(problem);
    case ProblemCode::settingsLinkMissing:
    case ProblemCode::settingsLinkLoop:
    case ProblemCode::settingsLinkToFolder:
    case ProblemCode::settingsLinkNotFile: return linkLeadsNowhere(problem);
    case ProblemCode::settingsNotReadBack:
        // The detail is the text that was to be written, and the path is the file it was meant
        // for.
        return QCoreApplication::translate("ProblemText", "“%1”写进“%2”后读回来会变样，没有写入")
            .arg(QString::fromStdString(problem.detail), pathText(problem.path));
    case ProblemCode::userManagerMissing:
        return QCoreApplication::translate("ProblemText", "无法自动整理：这个桌面会话没有提供按时运行程序的 systemd 用户服务。");
    case ProblemCode::userManagerFailed:
        // For this code the field names the operation that failed, not a field of a batch file.
        return QCoreApplication::translate("ProblemText", "systemd 用户管理器未能完成 %1：%2")
            .arg(field, QString::fromStdString(problem.detail));
    case ProblemCode::unitPathNotWritable: return unitPathRefused(problem);
    case ProblemCode::unitFileForeign:
        return QCoreApplication::translate("ProblemText", "单元文件“%1”不是桌面整理器为这个文件夹写的，没有改动它。")
            .arg(pathText(problem.path));
    case ProblemCode::folderNotWatchable:
        // The two literals are joined into one source text, which is also the key of the
        // translation. A change to either half needs the translations updated with it.
        return QCoreApplication::translate("ProblemText",
                                           "无法监视“%1”：它在网络文件系统（%2）上，inotify 看不到别的电脑在那里做的改动。"
                                           "请改用每天或每周的自动整理。")
            .arg(pathText(problem.path), QString::fromStdString(problem.detail));
    }
    return QString::fromUtf8(message.data(), qsizetype(message.size()));
}

Problem problemOf(const std::exception& error)
{
    // The qualification is needed: a plain problemOf(error) would find this very function and call
    // itself without end.
    return verandel::problemOf(error);
}

QString shown(const std::exception& error)
{
    // A settings file that cannot be used: every problem, one a line.
    if (const auto* settings = dynamic_cast<const SettingsUnusable*>(&error))
        return settingsProblems(*settings).join(QLatin1Char('\n'));
    // what() is only the fallback text here. A SettingsUnusable has to be caught before this line,
    // since a single Problem could not carry its whole list.
    return shown(problemOf(error), error.what());
}

QStringList settingsProblems(const SettingsUnusable& unusable)
{
    QStringList lines;
    // The file decides the wording, and whatever is not the keep list is treated as the categories
    // file. The lines keep the order of the problems.
    for (const Problem& problem : unusable.problems())
        lines << (unusable.file() == SettingsUnusable::File::keepList ? keepListProblem(problem) : categoriesProblem(problem));
    return lines;
}

QString categoriesProblem(const Problem& problem)
{
    // These codes already name the file and line through categoryLine(), so they get no prefix.
    // The same six are listed in shown(); a new line code belongs in both places.
    switch (problem.code) {
    case ProblemCode::categoryPatternOutside:
    case ProblemCode::categoryBadHeading:
    case ProblemCode::categoryBadName:
    case ProblemCode::categoryDuplicateName:
    case ProblemCode::categoryBadPattern:
    case ProblemCode::categoryNameTooLong: return categoryLine(problem);
    // A problem with the file as a whole gets the prefix before its usual text, such as
    // "无法读取分类文件：读取文件“…”失败：不是普通文件".
    default: return QCoreApplication::translate("Categories", "无法读取分类文件：%1").arg(shown(problem, {}));
    }
}

QString keepListProblem(const Problem& problem)
{
    // Only the codes for a line read from the file are named here; the others take the prefix and
    // their text from shown().
    switch (problem.code) {
    case ProblemCode::keepLineNotUtf8:
    case ProblemCode::keepLineHoldsSlash:
    case ProblemCode::keepLineUnclosedBracket:
    case ProblemCode::keepLineTrailingBackslash: return keepLine(problem);
    default: return QCoreApplication::translate("KeepList", "无法读取保留列表：%1").arg(shown(problem, {}));
    }
}

QString errorName(int errorNumber)
{
    // Gives the symbolic name, such as "ENOENT" for 2 on Linux, which is the same in every
    // language. It returns null for a number it does not know, hence the check.
    if (const char* name = strerrorname_np(errorNumber))
        return QString::fromLatin1(name);
    // An unknown number is shown as plain digits, so the result is never empty.
    return QString::number(errorNumber);
}

} // namespace verandel::ProblemText
