import QtQuick
import QtQuick.Controls.impl

// A symbol by its catalogue name ("folder.badge.plus"), drawn from the icon
// theme's symbolic icons and tinted with `color`. Purely decorative: hidden from
// assistive technologies; the control around it carries the name.
IconImage {
    id: icon

    property string symbol
    property real size: 16

    // Catalogue names to freedesktop symbolic icons (Adwaita has every one).
    readonly property var themeNames: ({
        "arrow.clockwise": "view-refresh-symbolic",
        "arrow.right.circle": "go-next-symbolic",
        "arrow.turn.up.right": "mail-forward-symbolic",
        "arrow.up.right.square": "send-to-symbolic",
        "arrow.uturn.backward": "edit-undo-symbolic",
        "checkmark.circle": "emblem-default-symbolic",
        "checkmark.circle.fill": "emblem-default-symbolic",
        "clock.arrow.circlepath": "document-open-recent-symbolic",
        "doc": "text-x-generic-symbolic",
        "exclamationmark.circle": "emblem-important-symbolic",
        "exclamationmark.triangle": "dialog-warning-symbolic",
        "exclamationmark.triangle.fill": "dialog-warning-symbolic",
        "folder": "folder-symbolic",
        "folder.badge.magnifyingglass": "folder-saved-search-symbolic",
        "folder.badge.plus": "folder-new-symbolic",
        "folder.fill": "folder-symbolic",
        "rectangle.3.group": "view-grid-symbolic",
        "square.stack": "edit-copy-symbolic",
        "tray": "drive-removable-media-symbolic"
    })

    name: themeNames[symbol] ?? symbol
    color: Theme.primaryText
    width: size
    height: size
    sourceSize.width: size
    sourceSize.height: size
    fillMode: Image.PreserveAspectFit
    Accessible.ignored: true
}
