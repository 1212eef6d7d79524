import QtQuick
import QtTest
import Verandel

// The test case of the window's frame and pages: each test makes the window's
// toolbar and frame bound to a real window state over the temporary desktop
// (desktopFixture), and reaches its parts through the steps below.
TestCase {
    id: testCase

    // Makes a SignalSpy: createTemporaryObject(spyComponent, parent, { target, signalName }).
    readonly property Component spyComponent: spy

    when: windowShown

    Component {
        id: spy
        SignalSpy { }
    }

    Component {
        id: windowComponent
        Item {
            readonly property VerandelView view: VerandelView { }
            anchors.fill: parent

            WindowToolbar {
                id: toolbar
                width: parent.width
                view: parent.view
            }
            VerandelFrame {
                anchors.top: toolbar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                view: parent.view
            }
        }
    }

    // A window over a desktop that holds exactly `files` and `folders`.
    function makeWindow(files, folders) {
        verify(desktopFixture.clear())
        for (const name of files)
            verify(desktopFixture.writeFile(name))
        for (const name of folders ?? [])
            verify(desktopFixture.makeFolder(name))
        const window = createTemporaryObject(windowComponent, testCase.parent)
        waitForRendering(window)
        return window
    }

    function idle(window) {
        tryCompare(window.view, "busy", false, 20000)
        return window
    }

    function scanned(window) {
        window.view.preview.scan()
        return idle(window)
    }

    // The page on view.
    function page(window) {
        return findChild(window, "pageArea").item
    }

    function part(window, name) {
        const found = findChild(page(window), name)
        verify(found, name)
        return found
    }

    // The cell of the preview or history table at (column, row), laid out.
    function cell(window, tableName, column, row) {
        // The page lays out its rows a polish after they change (the plan's
        // figures and table appear with the first preview): a click before
        // that lands where the table is about to move from.
        tryVerify(() => !isPolishScheduled(page(window)))
        const table = part(window, tableName)
        table.forceLayout()
        table.positionViewAtCell(Qt.point(column, row), TableView.Contain)
        let item = null
        tryVerify(() => (item = table.itemAtCell(Qt.point(column, row))) !== null)
        return item
    }
}
