#include "KeepListState.hpp"

#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "Wording.hpp"

#include <verandel/KeepList.hpp>
#include <verandel/KeepListFile.hpp>

#include <QCoreApplication>
#include <QFile>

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
    QStringList lines;
    for (const Problem& problem : loaded.problems)
        lines << ProblemText::keepListProblem(problem);
    const QString problems = lines.join(QLatin1Char('\n'));
    if (patterns == patterns_ && problems == problems_)
        return;
    patterns_ = patterns;
    problems_ = problems;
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

} // namespace verandel
