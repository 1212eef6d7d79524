// "verandel find PATTERN…": where did my file go? Every entry any batch moved
// whose name matches, newest first, and where it is now.

#include "Commands.hpp"

#include "CommandLine.hpp"
#include "CommandSupport.hpp"
#include "JsonReport.hpp"
#include "JsonStream.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/FindEntries.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

#include <algorithm>

namespace verandel::CommandLine {

namespace {

// The start of a batch's id: enough for undo to take, short enough for a line.
QString shortId(const Uuid& id)
{
    return QString::fromStdString(id.text()).left(8);
}

// A name as a shell reads it back: in single quotes unless it needs none.
QString forShell(const std::string& name)
{
    const QString text = TerminalText::escaped(name);
    const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-');
    });
    if (plain)
        return text;
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

JsonStream::Member matches(const FoundEntries& found)
{
    return {QStringLiteral("matches"), [&found](JsonStream& out) {
                out.beginArray();
                for (const FoundEntry& match : found.matches) {
                    const OrganizationItem& item = match.entry.item;
                    out.beginObject();
                    out.key("batch");
                    out.utf8(match.batch.text());
                    out.key("category");
                    out.utf8(item.group);
                    out.key("createdAt");
                    out.number(match.createdAt);
                    out.key("folder");
                    out.string(QFile::decodeName(match.root.c_str()));
                    out.key("isDirectory");
                    out.boolean(item.isDirectory);
                    out.key("name");
                    out.utf8(item.name);
                    out.key("path");
                    if (match.path.empty())
                        out.null();
                    else
                        out.string(QFile::decodeName(match.path.c_str()));
                    out.key("whereabouts");
                    out.string(Wording::itemPlaceCode(match.entry.place));
                    out.key("whereaboutsText");
                    out.string(Wording::itemPlaceText(match.entry.place));
                    out.endObject();
                }
                out.endArray();
            }};
}

// The matches under their batches, newest first: each batch on a line of its
// own, so that a name keeps the room of the line.
void listed(const Output& out, const FoundEntries& found)
{
    std::vector<QStringList> rows{{Wording::previewColumnTitle(Wording::PreviewColumn::name),
                                   QCoreApplication::translate("CommandLine", "分类文件夹"),
                                   QCoreApplication::translate("CommandLine", "现在")}};
    for (const FoundEntry& match : found.matches)
        rows.push_back({QStringLiteral("  ") + TerminalText::escaped(match.entry.item.name),
                        TerminalText::escaped(Wording::categoryFolderText(match.entry.item)),
                        Wording::itemPlaceText(match.entry.place)});
    const QStringList lines = TerminalText::columns(std::move(rows), TerminalText::lineWidth(), 0);
    BufferedLines buffered(out);
    buffered.line(lines.first(), Output::Tone::heading);
    const FoundEntry* previous = nullptr;
    for (std::size_t i = 0; i < found.matches.size(); ++i) {
        const FoundEntry& match = found.matches[i];
        if (previous == nullptr || previous->batch != match.batch || previous->createdAt != match.createdAt)
            //: %1 is the start of the batch's id, %2 its time, %3 the folder it tidied.
            buffered.line(QCoreApplication::translate("CommandLine", "批次 %1  %2  %3")
                              .arg(shortId(match.batch), Wording::batchTimeText(match),
                                   TerminalText::escaped(Wording::batchFolderText(match))),
                          Output::Tone::heading);
        previous = &match;
        buffered.line(lines[qsizetype(i) + 1],
                      match.entry.place == ItemPlace::missing ? Output::Tone::warning : Output::Tone::plain);
    }
    buffered.flush();
    const auto inCategoryFolder = std::find_if(found.matches.begin(), found.matches.end(), [](const FoundEntry& match) {
        return match.entry.place == ItemPlace::inCategoryFolder;
    });
    if (inCategoryFolder != found.matches.end()) {
        out.line({});
        //: %1 is the start of a batch's id, %2 the name of one of its entries.
        out.line(QCoreApplication::translate("CommandLine", "只放回其中一项：verandel undo %1 --only %2")
                     .arg(shortId(inCategoryFolder->batch), forShell(inCategoryFolder->entry.item.name)));
    }
}

} // namespace

int find(const Options& options, const Output& out)
{
    const Organizer engine = organizer();
    const FoundEntries found = findEntries(engine, NamePatterns{options.patterns});
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::find);
        QJsonArray patterns;
        for (const std::string& pattern : options.patterns)
            patterns.append(QString::fromStdString(pattern));
        json.insert(QStringLiteral("patterns"), patterns);
        JsonReport::addUnreadable(json, found.unreadable);
        JsonStream::document(stdout, json, {matches(found)});
    } else {
        if (found.matches.empty())
            out.line(QCoreApplication::translate("CommandLine", "整理记录中没有名称相符的项目。"));
        else
            listed(out, found);
        TerminalReport::unreadable(found.unreadable, engine.journalURL());
    }
    // Every batch that reads was looked through; the files that do not need the user.
    return found.unreadable.empty() ? done : needsAttention;
}

} // namespace verandel::CommandLine
