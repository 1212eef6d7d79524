import QtQuick
import ".."

// The window at its smallest size in English, whose texts are longer: every
// sheet fits (SheetsFitCase).
Item {
    width: 760
    height: 540

    SheetsFitCase {
        name: "EnglishSheetsFit"
    }
}
