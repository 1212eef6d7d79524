pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// The journaled batches, newest first: when each ran, which folder it tidied
// and what became of it. The selected row is the history's `selection`.
Rectangle {
    id: frame

    required property VerandelView view

    // Given the keyboard by the window rather than entered with Tab, the table
    // selects nothing: a selected batch arms the undo button, and only the
    // person chooses that.
    function takeFocus() {
        table.givenFocus = true
        table.forceActiveFocus(Qt.TabFocusReason)
        table.givenFocus = false
    }

    radius: 10
    color: Theme.contentBackground
    // The focus ring of the table is its frame in the accent.
    border.width: table.activeFocus ? 2 : 1
    border.color: table.activeFocus ? Theme.accent : Theme.separator
    clip: true

    // The status column is as wide as its widest text in the language on view
    // (its cells have 8 pixels of margin each side); the time column keeps its
    // width while there is room, and the folder column takes the rest, up to
    // its widest, past which the time and status columns share what is left in
    // proportion, so that a batch's status stays near its folder on a wide
    // window and no empty band opens after it. Short of room the time column
    // gives up to 30 pixels and the folder column shrinks to its least; the
    // status is never cut.
    readonly property real statusWidth: {
        let widest = 0
        for (const text of frame.view.history.model.statusColumnTexts)
            widest = Math.max(widest, statusMetrics.advanceWidth(text))
        return Math.max(115, Math.ceil(widest) + 2 * 8 + 4)
    }
    readonly property real widestFolderColumn: 720
    // The time column: 160, or its widest text in the locale on view.
    readonly property real timeWidth: {
        let widest = 0
        for (const text of Texts.widestBatchTimes)
            widest = Math.max(widest, statusMetrics.advanceWidth(text))
        return Math.max(160, Math.ceil(widest) + 2 * 8 + 4)
    }

    function columnWidth(column: int): real {
        const time = frame.timeWidth
        const folder = Math.min(widestFolderColumn, Math.max(160, table.width - time - statusWidth))
        const shrink = Math.max(0, time + statusWidth + folder - table.width)
        const left = Math.max(0, table.width - time - folder - statusWidth)
        switch (column) {
        case HistoryTableModel.TimeColumn: return time - Math.min(30, shrink) + left * time / (time + statusWidth)
        case HistoryTableModel.RootColumn: return folder
        default: return Math.max(statusWidth, table.width - time - folder - left * time / (time + statusWidth))
        }
    }

    FontMetrics {
        id: statusMetrics
        font.pixelSize: Theme.bodySize
    }
    onStatusWidthChanged: table.forceLayout()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        HorizontalHeaderView {
            id: header
            objectName: "historyHeader"
            Layout.fillWidth: true
            syncView: table
            clip: true
            // Newer Qt makes a header view a stop of its own on the way through with Tab.
            activeFocusOnTab: false
            Accessible.ignored: true

            delegate: TableHeaderCell { }
        }

        TableView {
            id: table
            objectName: "historyTable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: frame.view.history.model
            columnWidthProvider: column => frame.columnWidth(column)
            onWidthChanged: forceLayout()

            Accessible.role: Accessible.Table
            Accessible.name: qsTr("整理历史表")
            // What assistive technologies read of the table beside its model.
            readonly property Item columnHeaderView: header
            readonly property int selectedRow: frame.view.history.selectedRow

            ScrollBar.vertical: ScrollBar { }

            SelectedRowOutline {
                objectName: "selectedRowOutline"
                table: table
                row: frame.view.history.selectedRow
            }

            // The keyboard moves the selected batch; the table follows it.
            activeFocusOnTab: true
            keyNavigationEnabled: false
            readonly property int pageRows: Math.max(1, Math.floor(height / Theme.rowHeight) - 1)
            Keys.onPressed: event => {
                const row = frame.view.history.selectedRow
                switch (event.key) {
                case Qt.Key_Up: frame.view.history.selectRow(Math.max(0, row - 1)); break
                case Qt.Key_Down: frame.view.history.selectRow(row + 1); break
                case Qt.Key_PageUp: frame.view.history.selectRow(Math.max(0, row - pageRows)); break
                case Qt.Key_PageDown: frame.view.history.selectRow(Math.max(0, row) + pageRows); break
                case Qt.Key_Home: frame.view.history.selectRow(0); break
                case Qt.Key_End: frame.view.history.selectRow(frame.view.history.count - 1); break
                default: return
                }
                event.accepted = true
                if (frame.view.history.selectedRow >= 0)
                    positionViewAtRow(frame.view.history.selectedRow, TableView.Contain)
            }

            // Entering the table makes a row current: the selected batch, else the newest.
            property bool givenFocus: false
            onActiveFocusChanged: if (activeFocus && !givenFocus && frame.view.history.selectedRow < 0
                                      && frame.view.history.count > 0)
                                      frame.view.history.selectRow(0)

            delegate: HistoryCell {
                id: cell

                required property string display

                view: frame.view
                // The time stands for the row; a screen reader reads the
                // row's other cells with it, the status among them.
                speaksForRow: column === HistoryTableModel.TimeColumn
                toolTip: label.truncated ? display : ""
                Accessible.name: display

                SymbolLabel {
                    id: label
                    objectName: "label"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    text: cell.display
                    textColor: Theme.primaryText
                    Accessible.ignored: true
                }
            }
        }
    }
}
