/*
 * Changes the keep list file and mirrors its patterns and problems for the window. The write
 * methods alter the file, reload the mirror and return a refusal text, empty on success. The
 * methods the window calls stop while the runner is busy, use a write method, then have the
 * preview scan again; a refusal goes to the banner, or back to the caller in the case of a typed
 * pattern.
 */
#include "KeepListState.hpp"

#include "Formatting.hpp"
#include "OutcomeState.hpp"
#include "PreviewState.hpp"
#include "WorkRunner.hpp"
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

KeepListState::KeepListState(WorkRunner* runner, PreviewState* preview, QObject* parent)
    : QObject(parent)
    , runner_(runner)
    , preview_(preview)
{
    // Nothing can be connected yet, so the first values are read through the getters, not learned
    // from the signal.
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
    // Both are compared because a line's problem can change while the patterns stay the same. An
    // unchanged file emits nothing.
    if (patterns == patterns_ && problems == problems_)
        return;
    patterns_ = patterns;
    problems_ = std::move(problems);
    emit changed();
}

QString KeepListState::writeName(const std::string& name)
{
    // The name is turned into a pattern first, and it is the pattern that is checked and written.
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

QString KeepListState::writePattern(const QString& pattern)
{
    const std::string line = pattern.trimmed().toStdString();
    // A value here is the reason the line can't go in, so the file is left untouched. Failures
    // while writing arrive as exceptions instead.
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

QString KeepListState::writeRemoval(const QString& pattern)
{
    try {
        // False means the pattern was not found: that is reported as a refusal, and no reload is
        // needed. The pattern is passed as it stands, without trimming.
        if (!KeepListFile::remove(pattern.toStdString()))
            return Wording::notOnKeepList(pattern);
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

QString KeepListState::writeLineRemoval(int line)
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

void KeepListState::keepFocused()
{
    const QString name = preview_->focused();
    if (runner_->busy() || name.isEmpty())
        return;
    // On a refusal the focus and the plan stay as they were.
    if (const QString refusal = writeName(name.toStdString()); !refusal.isEmpty()) {
        runner_->outcome()->showFailure(refusal);
        return;
    }
    // The entry leaves the plan; every other one keeps the tick the person left
    // it with. The keyboard moves on to the entry that takes its row, before the
    // scan, so that what is heard next is never the entry on its way out.
    const int row = preview_->focusedRow();
    const int count = preview_->model()->itemCount();
    // With 5 entries, row 2 moves to 3, while the last row, 4, moves back to 3. A sole entry gives
    // 0 - 1 = -1, a row that holds no entry.
    preview_->focusRow(row + 1 < count ? row + 1 : row - 1);
    // If the focus is still on the kept entry, an empty name is passed on, so the scan isn't asked
    // to focus an entry that is leaving.
    const QString next = preview_->focused() == name ? QString() : preview_->focused();
    preview_->scanThen(QCoreApplication::translate("VerandelView", "已加入保留列表：%1。它会留在原处，不再列入整理计划。").arg(name),
                       PreviewState::Ticks::asLeft, next);
}

void KeepListState::remove(const QString& pattern)
{
    // Checked before the file is touched, so a change and the scan that follows it go together.
    if (runner_->busy())
        return;
    // The entries the pattern kept come back ticked; the others stay as they were.
    scanAgainThen(writeRemoval(pattern), QCoreApplication::translate("VerandelView", "已从保留列表移除：%1。").arg(pattern));
}

void KeepListState::removeLine(int line)
{
    if (runner_->busy())
        return;
    scanAgainThen(writeLineRemoval(line), QCoreApplication::translate("VerandelView", "已从保留列表移除第 %1 行。").arg(line));
}

QString KeepListState::add(const QString& pattern)
{
    if (runner_->busy())
        return {};
    // The refusal is returned for the caller to show, and the banner is not used.
    if (QString refusal = writePattern(pattern); !refusal.isEmpty())
        return refusal;
    // Trimmed again here so that the notice names the pattern as it was written to the file.
    preview_->scanAgainThen(QCoreApplication::translate("VerandelView", "已加入保留列表：%1。").arg(pattern.trimmed()));
    return {};
}

void KeepListState::scanAgainThen(const QString& refusal, const QString& notice)
{
    if (!refusal.isEmpty())
        runner_->outcome()->showFailure(refusal);
    else
        preview_->scanAgainThen(notice);
}

} // namespace verandel
