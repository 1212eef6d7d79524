/*
 * Turns typed text into a list of matches, keeps the rows chosen in it, and gathers the entries to
 * put back until the person confirms. setQuery() starts a pause, whose end calls search() in
 * FindActions.cpp; its result comes back through setFound(). found_, matches_ and selected_ share
 * row numbers, so they are replaced together, and the selection methods let in only rows that
 * exist. A restore is first set as pending_, then started by confirmRestore() or dropped by
 * dismissRestore().
 */
#include "FindState.hpp"

#include "FileViewer.hpp"
#include "Formatting.hpp"
#include "Wording.hpp"
#include "WorkRunner.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>

namespace verandel {

FindState::FindState(WorkRunner* runner, QObject* parent, std::chrono::milliseconds pause)
    : QObject(parent)
    , runner_(runner)
{
    pause_.setSingleShot(true);
    pause_.setInterval(pause);
    connect(&pause_, &QTimer::timeout, this, &FindState::search);
    // A find or a restore asked while other work ran goes once it is over.
    connect(runner_, &WorkRunner::busyChanged, this, [this] {
        // Queued, so the waiting work does not start from inside the signal while other listeners
        // are still being told. By then the runner may be taken again, which runWaiting() checks
        // for itself.
        if (!runner_->busy())
            QMetaObject::invokeMethod(this, &FindState::runWaiting, Qt::QueuedConnection);
    });
}

void FindState::setQuery(const QString& query)
{
    if (query_ == query)
        return;
    query_ = query;
    emit queryChanged();
    if (query_.trimmed().isEmpty()) {
        // Nothing to find: the list empties at once, and a find that runs is let go.
        pause_.stop();
        findWanted_ = false;
        // This only asks the find to stop. control_ stays set until the run ends, so `searching`
        // remains true until the end handler in search() resets it.
        if (control_)
            control_->requestStop();
        clearFound();
        updateSearching();
        return;
    }
    // Starting a running timer begins the pause anew, so one find runs after the last keystroke
    // instead of one for each.
    pause_.start();
    updateSearching();
}

void FindState::updateSearching()
{
    // A find counts as under way while it runs, while the pause after typing lasts, and while it
    // waits for the runner. Code that changes one of these must call this method afterwards, or
    // the window shows the old state.
    const bool searching = control_ != nullptr || pause_.isActive() || findWanted_;
    if (searching_ == searching)
        return;
    searching_ = searching;
    emit searchingChanged();
}

NamePatterns FindState::patternsOf(const QString& query)
{
    const QString text = query.trimmed();
    // A text with a wildcard is the whole pattern: "*.pdf" finds names that end so. Any other text
    // may stand anywhere in the name: "report" becomes "*report*".
    const bool wildcard = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[');
    });
    if (wildcard)
        return NamePatterns{{text.toStdString()}};
    QString escaped = text;
    // In a glob a backslash escapes the character after it. Left single, a text ending in one
    // would turn the closing star into a plain star.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return NamePatterns{{(QLatin1Char('*') + escaped + QLatin1Char('*')).toStdString()}};
}

void FindState::setFound(const QString& query, FoundEntries found)
{
    // The same text found again (after an undo) keeps the rows chosen that are still found.
    std::set<std::pair<std::string, std::string>> kept;
    // Rows are remembered by batch and name, since their numbers may shift. This has to come
    // before found_ is replaced, as selected_ still points into the old list.
    if (query == foundQuery_) {
        for (const int row : selected_)
            kept.insert({found_[size_t(row)].batch.text(), found_[size_t(row)].entry.item.name});
    }
    foundQuery_ = query;
    // Counted before the cut below, so that the summary can tell of matches that are not listed.
    total_ = static_cast<int>(found.matches.size());
    if (found.matches.size() > size_t(shownLimit))
        found.matches.resize(size_t(shownLimit));
    found_ = std::move(found.matches);
    matches_.clear();
    for (const FoundEntry& match : found_) {
        const QString path = match.path.empty() ? QString() : QFile::decodeName(match.path.c_str());
        const QString run = Wording::batchTimeText(match);
        const QString where = Wording::itemPlaceText(match.entry.place);
        // Where it is, else the folder it was tidied from.
        const QString place = path.isEmpty() ? Wording::batchFolderText(match) : Formatting::abbreviatingWithTilde(path);
        matches_.append(QVariantMap{
            //: A found entry's second line: the run that moved it, then where it is now.
            {QStringLiteral("detail"), QCoreApplication::translate("FindState", "%1 · %2").arg(run, place)},
            //: What a screen reader says of a found entry after its name.
            {QStringLiteral("description"), QCoreApplication::translate("FindState", "%1，%2 整理，%3").arg(where, run, place)},
            {QStringLiteral("name"), QString::fromStdString(match.entry.item.name)},
            {QStringLiteral("batch"), QString::fromStdString(match.batch.text())},
            {QStringLiteral("run"), run},
            {QStringLiteral("folder"), Wording::batchFolderText(match)},
            {QStringLiteral("category"), Wording::categoryFolderText(match.entry.item)},
            {QStringLiteral("place"), Wording::itemPlaceCode(match.entry.place)},
            {QStringLiteral("where"), where},
            {QStringLiteral("path"), path.isEmpty() ? QString() : Formatting::abbreviatingWithTilde(path)},
        });
    }
    // With 5 matches and 3 of them listed, the second case names both numbers; when all are
    // listed, one is enough.
    const int shown = static_cast<int>(found_.size());
    if (total_ == 0)
        //: %1 is what the person typed.
        summary_ = QCoreApplication::translate("FindState", "没有找到与「%1」相符的项目。").arg(query.trimmed());
    else if (shown < total_)
        //: %n is every match, %1 how many are listed.
        summary_ = QCoreApplication::translate("FindState", "找到 %n 项，列出最新的 %1 项。", nullptr, total_).arg(shown);
    else
        summary_ = QCoreApplication::translate("FindState", "找到 %n 项。", nullptr, total_);
    // After a different text `kept` is empty and nothing stays chosen. After the same text, a
    // match that was row 4 may be chosen again as row 2; one no longer listed drops out.
    selected_.clear();
    for (size_t row = 0; row < found_.size(); ++row) {
        if (kept.count({found_[row].batch.text(), found_[row].entry.item.name}) != 0)
            selected_.insert(static_cast<int>(row));
    }
    emit matchesChanged();
    emit selectionChanged();
}

void FindState::clearFound()
{
    // The summary is checked too: a find without matches leaves the list empty but its message
    // standing.
    if (found_.empty() && summary_.isEmpty() && total_ == 0)
        return;
    found_.clear();
    foundQuery_.clear();
    matches_.clear();
    total_ = 0;
    summary_.clear();
    selected_.clear();
    emit matchesChanged();
    emit selectionChanged();
}

QVariantList FindState::selectedRows() const
{
    QVariantList rows;
    for (const int row : selected_)
        rows.append(row);
    return rows;
}

void FindState::selectOnly(int row)
{
    // Keeps selected_ within found_; the methods below index by it without a check of their own.
    if (row < 0 || row >= static_cast<int>(found_.size()))
        return;
    if (selected_.size() == 1 && *selected_.begin() == row)
        return;
    selected_ = {row};
    emit selectionChanged();
}

void FindState::setRowSelected(int row, bool selected)
{
    // The last condition is true when the row is already as wanted, so no signal goes out for it.
    if (row < 0 || row >= static_cast<int>(found_.size()) || (selected_.count(row) != 0) == selected)
        return;
    if (selected)
        selected_.insert(row);
    else
        selected_.erase(row);
    emit selectionChanged();
}

void FindState::clearSelection()
{
    if (selected_.empty())
        return;
    selected_.clear();
    emit selectionChanged();
}

bool FindState::canReveal() const
{
    // One entry with a path is enough, as revealSelected() passes over the rest; false with
    // nothing chosen.
    return std::any_of(selected_.begin(), selected_.end(), [this](int row) { return !found_[size_t(row)].path.empty(); });
}

bool FindState::canRestore() const
{
    return std::any_of(selected_.begin(), selected_.end(),
                       [this](int row) { return found_[size_t(row)].entry.place != ItemPlace::backInPlace; });
}

void FindState::revealSelected()
{
    // A few at most: each may open a window of the file manager.
    constexpr int most = 8;
    int shown = 0;
    for (const int row : selected_) {
        const std::filesystem::path& path = found_[size_t(row)].path;
        if (path.empty())
            continue;
        const QString entry = QFile::decodeName(path.c_str());
        const QString folder = QFile::decodeName(path.parent_path().c_str());
        FileViewer::revealEntry(QUrl::fromLocalFile(entry), QUrl::fromLocalFile(folder), this);
        // Only entries really shown count towards the limit, not those skipped for want of a path.
        if (++shown == most)
            break;
    }
}

void FindState::requestRestoreOfSelected()
{
    // Groups the chosen rows by batch, leaving out entries already back: rows A/x, B/y, A/z become
    // A with x and z, and B with y.
    Entries pending;
    for (const int row : selected_) {
        const FoundEntry& match = found_[size_t(row)];
        if (match.entry.place == ItemPlace::backInPlace)
            continue;
        auto batch = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == match.batch; });
        if (batch == pending.end())
            batch = pending.insert(pending.end(), {match.batch, {}});
        batch->second.insert(match.entry.item.name);
    }
    setPending(std::move(pending));
}

void FindState::requestRestoreOfEntries(const QString& batch, const QStringList& names)
{
    const std::optional<Uuid> id = Uuid::parse(batch.toStdString());
    // An unreadable id or an empty list leaves an earlier pending request as it was.
    if (!id || names.isEmpty())
        return;
    std::set<std::string> chosen;
    for (const QString& name : names)
        chosen.insert(name.toStdString());
    setPending({{*id, std::move(chosen)}});
}

void FindState::setPending(Entries pending)
{
    // Only empty after empty is silent. Asking again for the same entries does signal, so the
    // question can be put once more.
    if (pending.empty() && pending_.empty())
        return;
    pending_ = std::move(pending);
    emit pendingRestoreChanged();
}

int FindState::pendingRestoreCount() const
{
    // Counts entries, not batches: A with two names and B with one make 3.
    size_t count = 0;
    for (const auto& batch : pending_)
        count += batch.second.size();
    return static_cast<int>(count);
}

void FindState::dismissRestore()
{
    // confirmRestore() works on a copy, so this does not call back a restore that already waits or
    // runs.
    setPending({});
}

} // namespace verandel
