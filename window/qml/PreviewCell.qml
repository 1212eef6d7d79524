import QtQuick
import Verandel

// A cell of the preview table: its row is selected while its entry is the
// preview's `focused` one, and a tap makes it so; a right-click does too, and
// asks the table for the row's menu.
TableCell {
    id: cell

    required property VerandelView view
    required property string name

    alternating: true
    selected: name === view.preview.focused
    onSelectRequested: view.preview.focused = name
    onClearRequested: view.preview.focused = ""

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: {
            cell.view.preview.focused = cell.name
            cell.TableView.view.rowMenuRequested()
        }
    }
}
