#pragma once

#include "PreviewTableModel.hpp"

#include <verandel/Organizer.hpp>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace verandel {

class FolderOnView;
class WorkRunner;

// The preview page's state and actions: the plan of the folder on view as a
// table with its ticks, the rule and the folders toggle the next scan takes,
// the entry the keyboard is on, and the move that waits for confirmation; the
// scans and the moves, each a unit of work of the runner it is given (the
// actions are in PreviewActions.cpp). While the runner is busy, the rule, the
// toggle and the ticks hold still and no move is asked for, whoever asks (an
// assistive technology, a test, a stray binding).
class PreviewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns its preview.")

    Q_PROPERTY(verandel::PreviewTableModel* model READ model CONSTANT)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY planChanged)
    Q_PROPERTY(Rule rule READ rule WRITE setRule NOTIFY ruleChanged)
    Q_PROPERTY(QStringList ruleTitles READ ruleTitles CONSTANT)
    Q_PROPERTY(bool includeFolders READ includeFolders WRITE setIncludeFolders NOTIFY includeFoldersChanged)
    Q_PROPERTY(QString focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(int focusedRow READ focusedRow NOTIFY focusedChanged)
    Q_PROPERTY(QString focusedExtension READ focusedExtension NOTIFY focusedChanged)
    Q_PROPERTY(bool hasPendingMove READ hasPendingMove NOTIFY pendingMoveChanged)
    Q_PROPERTY(QString planFolder READ planFolder NOTIFY planChanged)
    Q_PROPERTY(bool focusedConflict READ focusedConflict NOTIFY focusedChanged)
    Q_PROPERTY(bool focusedCanSetAside READ focusedCanSetAside NOTIFY focusedChanged)
    Q_PROPERTY(int conflictCount READ conflictCount NOTIFY planChanged)
    Q_PROPERTY(QString sameNameConfirmation READ sameNameConfirmation NOTIFY pendingMoveChanged)

public:
    // FolderRule's cases under names that QML reaches.
    enum Rule { Kind = FolderRule::kind, Month = FolderRule::month };
    Q_ENUM(Rule)

    using Ticks = PreviewTableModel::Ticks;

    // SameNameChoice's cases under names that QML reaches.
    enum SameName {
        KeepBoth = int(SameNameChoice::keepBoth),
        SetAside = int(SameNameChoice::setAside),
        SetAsideOrKeepBoth = int(SameNameChoice::setAsideOrKeepBoth),
    };
    Q_ENUM(SameName)

    // What a scan asks for besides the folder: the two choices above the plan.
    // The scan after a move asks with those of the plan that moved.
    struct ScanSettings {
        FolderRule rule;
        // Whether ordinary sub-folders are entries of the plan too.
        bool includeFolders;
    };

    // The plan is of `folder`, its work runs on `runner`.
    PreviewState(WorkRunner* runner, FolderOnView* folder, QObject* parent = nullptr);

    Q_INVOKABLE void scan();
    // Moves the ticked entries.
    Q_INVOKABLE void apply();
    // The move confirmation's "移动选中项": moves the ticked entries of the
    // plan it was opened for, and nothing when that plan has gone since.
    Q_INVOKABLE void confirmMove();
    // Scans the folder, installs the plan ticked as `ticks` says, then shows
    // `notice` (when given) in the banner. With `focus`, the entry of that name
    // is focused in the new plan, if it is there.
    void scanThen(const QString& notice, Ticks ticks, const QString& focus = {});
    // After a change of the keep list or the person's categories: with a plan
    // on view, scans again, every entry that stays as it was keeping the tick
    // the person left it with, then shows `notice`; without one, the notice alone.
    void scanAgainThen(const QString& notice);

    // The plan's rows, their ticks and its figures; empty without a plan.
    PreviewTableModel* model() const { return model_; }
    // The scan's answer on view. Shared and never changed once stored: an
    // action takes its copy without copying 100,000 items on the main thread.
    const std::shared_ptr<const OrganizationPreview>& plan() const { return model_->preview(); }
    bool hasPlan() const { return plan() != nullptr; }
    // Installs a scan's answer, ticked as `ticks` says, with the person's
    // categories the scan placed entries by; no entry stays focused.
    void install(OrganizationPreview plan, Ticks ticks, CustomCategories categories = {}, SameNameRows sameName = {});
    // No plan, and no entry focused.
    void clear();
    // The folder the plan moves in, as the confirmation names it ("~/Desktop"):
    // where the scan found it, links resolved.
    QString planFolder() const;

    Rule rule() const { return rule_; }
    void setRule(Rule rule);
    QStringList ruleTitles() const;
    bool includeFolders() const { return includeFolders_; }
    void setIncludeFolders(bool includeFolders);
    // The rule and the toggle as the next scan takes them.
    ScanSettings scanSettings() const;

    // The ticked names, put together on request.
    std::set<std::string> tickedNames() const { return model_->tickedNames(); }
    // Ticks or clears the entry of one row; a conflicting entry is never
    // ticked. Returns whether the ticks changed.
    bool setTicked(int row, bool ticked) { return model_->setTicked(row, ticked); }
    // The select-all button: clears every tick when every movable entry is
    // ticked, else ticks exactly the movable entries.
    Q_INVOKABLE void toggleAll();

    // The entry the keyboard is on, by name; empty for none.
    QString focused() const { return focused_; }
    void setFocused(const QString& focused);
    // The row of `focused`, or -1.
    int focusedRow() const { return focusedRow_; }
    // The extension of the focused file, lower-cased and without its dot, that
    // "*.EXT" matches as it is; empty for a folder, a name without one (a
    // leading or a trailing dot makes none) or one with a pattern's special
    // characters.
    QString focusedExtension() const;
    // Focuses the entry of row `row`, kept inside the table; the keyboard's
    // way through the plan. Nothing without rows.
    Q_INVOKABLE void focusRow(int row);
    // Ticks or clears the focused entry (Space); never a conflicting one.
    Q_INVOKABLE void toggleFocusedTick();

    // The move that waits for confirmation, as the history has the undo that
    // does: asked for while something is ticked and no work runs, until its
    // confirmation closes or the plan is replaced. Confirmed, the view applies
    // the ticks.
    bool hasPendingMove() const { return pendingMove_; }
    Q_INVOKABLE void requestMove();
    Q_INVOKABLE void dismissMove();

    // The conflicts, whose name is taken in their category folder: whether
    // the focused entry is one and may be set aside (its content is not known
    // to differ), and how many the plan has.
    bool focusedConflict() const;
    bool focusedCanSetAside() const;
    int conflictCount() const { return model_->conflictCount(); }
    // The row menu's choices for the focused conflict ("保留两者", "放进重复"),
    // and one choice for every conflict ("对所有同名项目…"): each ticks what it
    // chose for, and the table says where it goes and under what name.
    Q_INVOKABLE void keepBothFocused();
    Q_INVOKABLE void setAsideFocused();
    Q_INVOKABLE void chooseForConflicts(SameName choice);
    // What the move's confirmation says of the ticked conflicts; empty without any.
    QString sameNameConfirmation() const;

signals:
    void planChanged();
    void ruleChanged();
    void includeFoldersChanged();
    // The plan on view no longer answers the rule or the folders toggle: the
    // view scans again.
    void planOutdated();
    void focusedChanged();
    void pendingMoveChanged();
    // A scan asked for is over, and the runner idle again: its figures are new.
    void scanFinished();
    // A tidy's unit of work is over, its follow-up scan included, and the
    // runner idle again.
    void tidyFinished();
    // A tidy wrote batch `id` (its text): the run just made.
    void tidied(const QString& id);

private:
    void replace(std::shared_ptr<const OrganizationPreview> plan, Ticks ticks, CustomCategories categories);
    void setLocked(bool locked);
    // The folder on view becomes the one the scan found: links resolved.
    void showFolderAsScanned(const std::filesystem::path& root);

    WorkRunner* runner_;
    FolderOnView* folder_;
    PreviewTableModel* model_;
    Rule rule_ = Kind;
    bool includeFolders_ = false;
    QString focused_;
    int focusedRow_ = -1;
    bool pendingMove_ = false;
    bool locked_ = false;
};

} // namespace verandel
