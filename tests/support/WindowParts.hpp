#pragma once

// The window's parts that act, made alone, without the window's root: the
// banner, the progress, the one runner over the user's journal and a folder
// on view with its preview. A test makes the part it tries beside them.

#include "FolderOnView.hpp"
#include "Folders.hpp"
#include "OutcomeState.hpp"
#include "PreviewState.hpp"
#include "ProgressState.hpp"
#include "WorkRunner.hpp"

#include <QUrl>

namespace verandel::test {

struct WindowParts {
    explicit WindowParts(const QUrl& folderOnView = {}) : folder(folderOnView) {}

    OutcomeState outcome;
    ProgressState progress;
    WorkRunner runner{Organizer(Folders::journal()), &outcome, &progress};
    FolderOnView folder;
    PreviewState preview{&runner, &folder};
};

} // namespace verandel::test
