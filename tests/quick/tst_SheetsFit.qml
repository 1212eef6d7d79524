import QtQuick

// The window at its smallest size: every sheet fits (SheetsFitCase).
Item {
    width: 760
    height: 540

    SheetsFitCase {
        name: "SheetsFit"
    }
}
