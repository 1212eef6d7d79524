import QtQuick
import VerandelToolkit
import Verandel

// A cell of the history table: its row is selected while its batch is the
// view's `historySelection`, and a tap makes it so.
TableCell {
    id: cell

    required property VerandelView view
    required property string batchId

    selected: batchId === view.history.selection
    onSelectRequested: view.history.selection = batchId
    onClearRequested: view.history.selection = ""

    // Assistive technologies select a batch by pressing one of its cells. Not
    // "selectable" to them, as the plan's cells: the keyboard's row is the
    // selected one, and Orca 48 would say "not selected" of each other cell.
    Accessible.role: Accessible.Cell
    Accessible.selected: selected
    Accessible.onPressAction: AccessibleAction.run(cell, () => cell.view.history.selection = cell.batchId)
}
