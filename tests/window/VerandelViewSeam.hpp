#pragma once

// The view's tests' and the window benchmark's way to steps the person never
// takes alone: storing a scan's answer without scanning, and (a private step of
// HistoryState) undoing any batch, an undone one included, without the history
// page's confirmation.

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
    static void restore(VerandelView& view, const BatchSummary& batch) { view.history()->restore(batch.id); }
};

} // namespace verandel
