pragma ComponentBehavior: Bound
import QtQuick
import VerandelToolkit
import QtQuick.Templates as T

// A pop-up picker: a field showing the current choice beside a pair of
// chevrons. A click, or Space, opens the menu of choices under it; Up and Down
// change the choice in place. Built on the combo box template, which brings the
// keyboard, the wheel and the accessible role, and drawn by itself, like the
// other controls here. It is as wide as its widest choice.
//
// Assistive technologies hear it named and labelled by `label`, the text beside
// it, with its current choice as its text, which screen readers read as its
// value (without a label it is named by its choice). Named by its choice, it
// would be heard twice as the choice changes under Orca 48, which rereads a
// focused box whose name changes. While the menu is open, the highlighted
// choice is the focused object.
T.ComboBox {
    id: control

    // The text that says what is chosen here.
    property Item label: null

    // The widest label among the choices, in the picker's font.
    readonly property real widestChoiceWidth: {
        // Read for its notification: new choices are measured anew.
        control.model
        let widest = 0
        for (let i = 0; i < control.count; ++i)
            widest = Math.max(widest, metrics.advanceWidth(control.textAt(i)))
        return Math.ceil(widest)
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            widestChoiceWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    leftPadding: mirrored ? 10 + implicitIndicatorWidth + spacing : 10
    rightPadding: mirrored ? 10 : 10 + implicitIndicatorWidth + spacing
    topPadding: 3
    bottomPadding: 3
    spacing: 8
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    font.pixelSize: Theme.bodySize
    Accessible.name: label ? label.text : displayText

    FontMetrics {
        id: metrics
        font: control.font
    }

    contentItem: Text {
        text: control.displayText
        font: control.font
        color: Theme.primaryText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: SymbolIcon {
        x: control.mirrored ? 9 : control.width - width - 9
        y: (control.height - height) / 2
        symbol: "chevron.up.chevron.down"
        size: 12
        color: Theme.secondaryText
    }

    background: Rectangle {
        implicitWidth: 80
        implicitHeight: Theme.controlHeight - 4
        radius: 6
        color: control.down ? Qt.tint(Theme.contentBackground, Theme.pressedFill)
                            : control.hovered ? Qt.tint(Theme.contentBackground, Theme.hoverFill)
                                              : Theme.contentBackground
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.accent : Theme.checkBorder
    }

    // Made the first time the menu opens.
    popup: T.Popup {
        y: control.height + 2
        width: Math.max(control.width, implicitWidth)
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 4

        contentItem: ListView {
            implicitWidth: control.width - 8
            implicitHeight: contentHeight
            clip: true
            interactive: false
            // The choices are made while the menu shows and given back as
            // it closes: made choices outliving the menu's list crash Qt 6.4
            // as the picker is destroyed (a page going, say).
            model: control.popup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            Accessible.role: Accessible.List
            Accessible.name: control.label?.text ?? ""
        }

        background: Rectangle {
            radius: 8
            color: Theme.contentBackground
            border.width: 1
            border.color: Theme.popupBorder
        }
    }

    delegate: T.ItemDelegate {
        id: choice

        required property int index
        required property var modelData

        width: ListView.view ? ListView.view.width : implicitWidth
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: Theme.controlHeight - 2
        leftPadding: 10
        rightPadding: 10
        text: control.textAt(index)
        font: control.font
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        readonly property bool reported: highlighted && control.popup.opened

        Accessible.role: Accessible.ListItem
        Accessible.name: text
        Accessible.selectable: true
        Accessible.selected: index === control.currentIndex
        Accessible.focused: reported
        onReportedChanged: if (reported) AccessibleFocus.report(choice)

        contentItem: Text {
            text: choice.text
            font: choice.font
            color: choice.highlighted ? Theme.labelOnAccent : Theme.primaryText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: 5
            color: choice.highlighted ? Theme.accent : "transparent"
        }
    }
}
