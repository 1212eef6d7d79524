#pragma once

#include "Wording.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/platform/Problem.hpp>

#include <QObject>

#include <optional>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace verandel {

class WorkFailure;

// The outcome of the last unit of work, as the banner under the page shows it:
// its message, whether it is a warning, and the entries that did not move.
class OutcomeState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns its outcome.")

    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool warning READ warning NOTIFY warningChanged)
    Q_PROPERTY(QVariantList issues READ issueList NOTIFY issuesChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoBatchChanged)
    // The sheet (VerandelSheet) of the settings file the failure told of,
    // where it can be mended; None for any other outcome.
    Q_PROPERTY(int settingsSheet READ settingsSheet NOTIFY settingsSheetChanged)

public:
    explicit OutcomeState(QObject* parent = nullptr) : QObject(parent) {}

    QString notice() const { return notice_; }
    bool warning() const { return warning_; }
    const std::vector<OrganizationIssue>& issues() const { return issues_; }
    // The issues as QML reads them: name and reason in the user's language.
    QVariantList issueList() const { return issueList_; }

    // No banner: new work has started.
    void clear();
    // How a move or an undo went, or that the person stopped it part way; a
    // warning when some entries stayed.
    void show(const OrganizationResult& result, Wording::Outcome outcome, bool stopped = false);
    // A unit of work that failed: its message, and its problem for whoever
    // asks what went wrong as data.
    void showFailure(const WorkFailure& failure);
    // A refusal, in words: it carries no problem.
    void showFailure(const QString& message);
    // The problem of the failure the banner tells of; of unknown kind when it
    // tells of none, of a refusal, or of a failure that carried none.
    const Problem& problem() const { return problem_; }
    // The batch the banner offers to undo: the one the apply it tells of wrote.
    const std::optional<Uuid>& undoBatch() const { return undoBatch_; }
    bool canUndo() const { return undoBatch_.has_value(); }
    int settingsSheet() const { return settingsSheet_; }
    // A note on something done, not a warning.
    void showNotice(const QString& message);
    // Adds a sentence to the banner's message (what became of the entries
    // whose name was taken); nothing when `detail` is empty.
    void addDetail(const QString& detail);

signals:
    void noticeChanged();
    void warningChanged();
    void issuesChanged();
    void undoBatchChanged();
    void settingsSheetChanged();

private:
    void setNotice(const QString& notice);
    void setWarning(bool warning);
    void setIssues(std::vector<OrganizationIssue> issues);
    void setUndoBatch(std::optional<Uuid> batch);
    void setProblem(Problem problem);

    QString notice_;
    bool warning_ = false;
    std::vector<OrganizationIssue> issues_;
    std::optional<Uuid> undoBatch_;
    Problem problem_;
    int settingsSheet_ = 0;
    QVariantList issueList_;
};

} // namespace verandel
