#include "CoreText.hpp"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace verandel::CoreText {

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("CoreText", text);
}

// Whole messages of the core, and the parts that a message is built of.
constexpr std::array fixedTexts = {
    QT_TRANSLATE_NOOP("CoreText", "另一个窗口正在写入整理记录，请稍后重试。"),
    QT_TRANSLATE_NOOP("CoreText", "原文件夹已变化，操作已停止。"),
    QT_TRANSLATE_NOOP("CoreText", "源项目已移动或被替换，请重新扫描。"),
    QT_TRANSLATE_NOOP("CoreText", "分类文件夹里找不到原项目。"),
    QT_TRANSLATE_NOOP("CoreText", "目标位置已有同名项目。"),
    QT_TRANSLATE_NOOP("CoreText", "文件名不适用于此操作。"),
    QT_TRANSLATE_NOOP("CoreText", "此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此没有移动。"),
    QT_TRANSLATE_NOOP("CoreText", "整理记录无法写成 JSON：其中的名称不是有效的 UTF-8 文本。"),
    QT_TRANSLATE_NOOP("CoreText", "整理记录无法写成 JSON：其中有一个无效的时间。"),
    // In place of a folder's path, and in place of the system's reason.
    QT_TRANSLATE_NOOP("CoreText", "已打开的文件夹"),
    QT_TRANSLATE_NOOP("CoreText", "不是普通文件"),
    // Why a stored batch cannot be read.
    QT_TRANSLATE_NOOP("CoreText", "内容里有一个超出范围的数字"),
    QT_TRANSLATE_NOOP("CoreText", "内容应为一个 JSON 对象"),
    QT_TRANSLATE_NOOP("CoreText", "字段“id”不是有效的 UUID"),
    QT_TRANSLATE_NOOP("CoreText", "字段“root”不是有效的文件网址"),
    // What a field should have been.
    QT_TRANSLATE_NOOP("CoreText", "对象"),
    QT_TRANSLATE_NOOP("CoreText", "数组"),
    QT_TRANSLATE_NOOP("CoreText", "文本"),
    QT_TRANSLATE_NOOP("CoreText", "布尔值（true 或 false）"),
    QT_TRANSLATE_NOOP("CoreText", "数字"),
    QT_TRANSLATE_NOOP("CoreText", "32 位有符号整数"),
    QT_TRANSLATE_NOOP("CoreText", "64 位有符号整数"),
    QT_TRANSLATE_NOOP("CoreText", "64 位无符号整数"),
};

bool isFixed(const QString& text)
{
    for (const char* fixed : fixedTexts) {
        if (text == QString::fromUtf8(fixed))
            return true;
    }
    return false;
}

// A fixed part is translated; anything else (a path, the system's reason) is
// kept as it is.
QString part(const QString& text)
{
    return isFixed(text) ? translated(text.toUtf8().constData()) : text;
}

// A message made from a template: the template's own text with its captured
// parts put back, each through part(); when `nested`, the last part is itself
// a message of the core.
struct Shape {
    QRegularExpression pattern;
    const char* text;
    bool nested = false;
};

const std::array<Shape, 22>& shapes()
{
    // Stated with the path and the reason as "(.*)"; the longer labels first
    // where one label begins another.
    static const std::array<Shape, 22> table = {{
        // A step of the core that failed: "<step>失败：<the system's reason>".
        {QRegularExpression(QStringLiteral("^打开文件夹失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "打开文件夹失败：%1")},
        {QRegularExpression(QStringLiteral("^读取文件夹失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "读取文件夹失败：%1")},
        {QRegularExpression(QStringLiteral("^读取文件失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "读取文件失败：%1")},
        {QRegularExpression(QStringLiteral("^创建分类文件夹失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "创建分类文件夹失败：%1")},
        {QRegularExpression(QStringLiteral("^移动文件失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "移动文件失败：%1")},
        {QRegularExpression(QStringLiteral("^打开整理记录失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "打开整理记录失败：%1")},
        // A file operation that failed: "<step>“<path>”失败：<reason>".
        {QRegularExpression(QStringLiteral("^读取文件夹“(.*)”的内容失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "读取文件夹“%1”的内容失败：%2")},
        {QRegularExpression(QStringLiteral("^创建临时文件“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "创建临时文件“%1”失败：%2")},
        {QRegularExpression(QStringLiteral("^写入文件夹“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "写入文件夹“%1”失败：%2")},
        {QRegularExpression(QStringLiteral("^写入文件“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "写入文件“%1”失败：%2")},
        {QRegularExpression(QStringLiteral("^设置文件权限“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "设置文件权限“%1”失败：%2")},
        {QRegularExpression(QStringLiteral("^保存文件“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "保存文件“%1”失败：%2")},
        {QRegularExpression(QStringLiteral("^创建文件夹“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "创建文件夹“%1”失败：%2")},
        {QRegularExpression(QStringLiteral("^读取文件夹“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "读取文件夹“%1”失败：%2")},
        {QRegularExpression(QStringLiteral("^读取文件“(.*)”失败：(.*)$")), QT_TRANSLATE_NOOP("CoreText", "读取文件“%1”失败：%2")},
        // Why a stored batch cannot be read.
        {QRegularExpression(QStringLiteral("^内容不是有效的 JSON（第 (\\d+) 个字节附近）$")), QT_TRANSLATE_NOOP("CoreText", "内容不是有效的 JSON（第 %1 个字节附近）")},
        {QRegularExpression(QStringLiteral("^字段“(.*)”应为 (.*)范围内的整数$")), QT_TRANSLATE_NOOP("CoreText", "字段“%1”应为 %2范围内的整数")},
        {QRegularExpression(QStringLiteral("^字段“(.*)”应为整数，不能带小数$")), QT_TRANSLATE_NOOP("CoreText", "字段“%1”应为整数，不能带小数")},
        {QRegularExpression(QStringLiteral("^字段“(.*)”应为(.*)$")), QT_TRANSLATE_NOOP("CoreText", "字段“%1”应为%2")},
        {QRegularExpression(QStringLiteral("^字段“(.*)”为空$")), QT_TRANSLATE_NOOP("CoreText", "字段“%1”为空")},
        {QRegularExpression(QStringLiteral("^缺少字段“(.*)”$")), QT_TRANSLATE_NOOP("CoreText", "缺少字段“%1”")},
        {QRegularExpression(QStringLiteral("^整理记录“(.*)”无法读取：(.*)。$")), QT_TRANSLATE_NOOP("CoreText", "整理记录“%1”无法读取：%2。"), true},
    }};
    return table;
}

} // namespace

QString shown(const QString& message)
{
    if (isFixed(message))
        return part(message);
    for (const Shape& shape : shapes()) {
        const QRegularExpressionMatch match = shape.pattern.match(message);
        if (!match.hasMatch())
            continue;
        const QString text = translated(shape.text);
        if (match.lastCapturedIndex() == 1)
            return text.arg(part(match.captured(1)));
        // Replaced in one pass, so a path that holds "%2" stays a path.
        const QString detail = shape.nested ? shown(match.captured(2)) : part(match.captured(2));
        return text.arg(part(match.captured(1)), detail);
    }
    return message;
}

QString shown(std::string_view message)
{
    return shown(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

} // namespace verandel::CoreText
