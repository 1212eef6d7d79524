#include "KeepListState.hpp"

#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "SettingsLine.hpp"
#include "Wording.hpp"

#include <verandel/KeepList.hpp>
#include <verandel/KeepListFile.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QVariantMap>

#include <utility>

namespace verandel {

KeepListState::KeepListState(QObject* parent) : QObject(parent)
{
    reload();
}

QString KeepListState::fileText() const
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(KeepListFile::location().c_str()));
}

void KeepListState::reload()
{
    const KeepListFile::Loaded loaded = KeepListFile::load();
    QStringList patterns;
    for (const std::string& pattern : loaded.list.patterns)
        patterns << QString::fromStdString(pattern);
    QVariantList problems;
    for (const Problem& problem : loaded.problems) {
        problems.append(QVariantMap{{QStringLiteral("line"), problem.line},
                                    {QStringLiteral("text"), ProblemText::keepListProblem(problem)},
                                    {QStringLiteral("content"), settingsLine(problem.path, problem.line)}});
    }
    if (patterns == patterns_ && problems == problems_)
        return;
    patterns_ = patterns;
    problems_ = std::move(problems);
    emit changed();
}

QString KeepListState::keepName(const std::string& name)
{
    const std::string pattern = keepPatternFor(name);
    if (const auto refusal = KeepListFile::refusal(pattern))
        return ProblemText::shown(*refusal, {});
    try {
        KeepListFile::add(pattern);
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

QString KeepListState::add(const QString& pattern)
{
    const std::string line = pattern.trimmed().toStdString();
    if (const auto refusal = KeepListFile::refusal(line))
        return ProblemText::shown(*refusal, {});
    try {
        KeepListFile::add(line);
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

QString KeepListState::remove(const QString& pattern)
{
    try {
        if (!KeepListFile::remove(pattern.toStdString()))
            return Wording::notOnKeepList(pattern);
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

QString KeepListState::removeLine(int line)
{
    try {
        if (!KeepListFile::removeLine(line))
            return QCoreApplication::translate("KeepListState", "保留列表没有第 %1 行。").arg(line);
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

} // namespace verandel
