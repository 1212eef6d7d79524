#pragma once

// The one way into VerandelView's private steps, for the view's tests and the
// window benchmark: storing a scan's answer without scanning, and undoing any
// batch, an undone one included, without the history page's confirmation.

#include "VerandelView.hpp"

#include <utility>

namespace verandel {

struct VerandelViewSeam {
    // Stores a scan's answer the way the continuation of a scan asked for by
    // the person does: every movable entry ticked.
    static void updatePreview(VerandelView& view, OrganizationPreview preview)
    {
        view.preview()->install(std::move(preview), PreviewState::Ticks::movable);
    }
    // Starts the undo of `batch` as a confirmed undo does.
    static void restore(VerandelView& view, const MoveBatch& batch) { view.restore(batch); }
};

} // namespace verandel
