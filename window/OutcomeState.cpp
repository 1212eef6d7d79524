/*
 * Holds what the banner shows and turns each kind of result into that state. The public methods go
 * through private setters, which compare with the current value and emit their signal only on a
 * real change. The settings sheet is derived from the problem's path, and the list for QML from
 * the issues, so neither is set on its own.
 */
#include "OutcomeState.hpp"

#include "Background.hpp"
#include "ProblemText.hpp"
#include "VerandelSheet.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/KeepListFile.hpp>

#include <QCoreApplication>

#include <utility>

namespace verandel {

void OutcomeState::clear()
{
    setProblem({});
    setNotice({});
    setIssues({});
    setWarning(false);
    setUndoBatch(std::nullopt);
}

void OutcomeState::show(const OrganizationResult& result, Wording::Outcome outcome, bool stopped)
{
    setProblem({});
    // Must come before the warning, which is read from the stored issues. Three entries moved and
    // one issue give a warning that can still be undone; none moved offers no undo.
    setIssues(result.issues);
    setWarning(!issues_.empty());
    setNotice(stopped ? Wording::stoppedText(result, outcome) : Wording::outcomeText(result, outcome));
    // A tidy that moved something can be taken back from the banner.
    setUndoBatch(outcome == Wording::Outcome::moved && result.moved > 0 ? result.batch : std::nullopt);
}

void OutcomeState::showNotice(const QString& message)
{
    setProblem({});
    setIssues({});
    setWarning(false);
    setNotice(message);
    setUndoBatch(std::nullopt);
}

void OutcomeState::setProblem(Problem problem)
{
    problem_ = std::move(problem);
    // A settings file that cannot be used fails every scan until it is
    // mended: the banner offers the sheet where its wrong lines are taken off.
    int sheet = VerandelSheet::None;
    // A problem without a path must not match a settings file, hence the test for empty.
    if (!problem_.path.empty() && problem_.path == KeepListFile::location())
        sheet = VerandelSheet::KeepList;
    else if (!problem_.path.empty() && problem_.path == CategoriesFile::location())
        sheet = VerandelSheet::Categories;
    if (settingsSheet_ == sheet)
        return;
    settingsSheet_ = sheet;
    emit settingsSheetChanged();
}

void OutcomeState::addDetail(const QString& detail)
{
    // Both texts are filled in by one call, so a "%1" inside the notice is not taken for a
    // placeholder.
    if (!detail.isEmpty())
        //: the banner's message, then a sentence added to it
        setNotice(QCoreApplication::translate("OutcomeState", "%1%2").arg(notice_, detail));
}

void OutcomeState::setUndoBatch(std::optional<Uuid> batch)
{
    if (undoBatch_ == batch)
        return;
    // The signal also covers canUndo, which is derived from this value.
    undoBatch_ = batch;
    emit undoBatchChanged();
}

void OutcomeState::showFailure(const WorkFailure& failure)
{
    // The message overload resets the problem, so the real one has to be set after it; the other
    // order would lose it.
    showFailure(failure.message());
    setProblem(failure.problem());
}

void OutcomeState::showFailure(const QString& message)
{
    setProblem({});
    setNotice(message);
    setWarning(true);
    setUndoBatch(std::nullopt);
}

void OutcomeState::setNotice(const QString& notice)
{
    if (notice_ == notice)
        return;
    notice_ = notice;
    emit noticeChanged();
}

void OutcomeState::setWarning(bool warning)
{
    if (warning_ == warning)
        return;
    warning_ = warning;
    emit warningChanged();
}

void OutcomeState::setIssues(std::vector<OrganizationIssue> issues)
{
    if (issues_ == issues)
        return;
    issues_ = std::move(issues);
    // Rebuilt along with the issues to keep the two in step, and before the signal, since QML
    // reads this list.
    issueList_.clear();
    for (const auto& issue : issues_) {
        issueList_.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(issue.name)},
                                      {QStringLiteral("reason"), ProblemText::shown(issue.problem, issue.reason)}});
    }
    emit issuesChanged();
}

} // namespace verandel
