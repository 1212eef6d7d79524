#include "OutcomeState.hpp"

#include "ProblemText.hpp"

#include <utility>

namespace verandel {

void OutcomeState::clear()
{
    setNotice({});
    setIssues({});
    setWarning(false);
}

void OutcomeState::show(const OrganizationResult& result, Wording::Outcome outcome)
{
    setIssues(result.issues);
    setWarning(!issues_.empty());
    setNotice(Wording::outcomeText(result, outcome));
}

void OutcomeState::showNotice(const QString& message)
{
    setIssues({});
    setWarning(false);
    setNotice(message);
}

void OutcomeState::showFailure(const QString& message)
{
    setNotice(message);
    setWarning(true);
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
    issueList_.clear();
    for (const auto& issue : issues_) {
        issueList_.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(issue.name)},
                                      {QStringLiteral("reason"), ProblemText::shown(issue.problem, issue.reason)}});
    }
    emit issuesChanged();
}

} // namespace verandel
