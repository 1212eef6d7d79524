#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace verandel {

// The sheets of the window, of which at most one is open: the view's `sheet`.
// The confirmations are not among them: each is the pending move, undo or
// closing of the state it acts on (PreviewState, HistoryState).
namespace VerandelSheet {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    None,
    // A folder chooser, whichever it is (FolderChooserState::kind): the
    // desktop's, a window outside this one, counts as open too.
    FolderPicker,
    // The entries the last move or undo left where they were.
    Issues,
    // The entries the plan's "跳过" figure counts; only with some.
    Skipped,
    // The keep list, where patterns are taken off it.
    KeepList,
    // The selected batch's entries and where each is now.
    BatchEntries,
    // The person's own categories, where they are added, changed and taken off.
    Categories,
    // The choice of the category that the focused entry's extension goes to.
    ExtensionCategory,
    // "自动整理": the folder on view's schedule and every folder's.
    Schedule,
};
Q_ENUM_NS(Value)

} // namespace VerandelSheet
} // namespace verandel
