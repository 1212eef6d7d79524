#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace verandel {

class PortalFolderChooser;

// The folder chooser while the view asks for one: which chooser shows, and,
// for the window's own, the folder it shows and the places beside it. The
// desktop's chooser (the XDG portal's) comes first; without it, the platform
// theme's dialog where the theme offers one; else the window's own sheet.
class FolderChooserState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns its folder chooser.")

    Q_PROPERTY(Kind kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QUrl location READ location WRITE setLocation NOTIFY locationChanged)
    Q_PROPERTY(QString locationText READ locationText NOTIFY locationChanged)
    Q_PROPERTY(QUrl locationAbove READ locationAbove NOTIFY locationChanged)
    Q_PROPERTY(QVariantList places READ places NOTIFY placesChanged)

public:
    enum Kind {
        // The desktop's, a window of its own: nothing of it is in the QML.
        Portal,
        // FolderDialog, which the platform theme shows as its native dialog.
        PlatformDialog,
        // The window's own sheet.
        Sheet,
    };
    Q_ENUM(Kind)

    explicit FolderChooserState(QObject* parent = nullptr);

    Kind kind() const { return kind_; }
    // The folder the window's own chooser shows and would choose.
    QUrl location() const { return location_; }
    void setLocation(const QUrl& location);
    QString locationText() const;
    // The folder that holds `location`; the root folder is its own.
    QUrl locationAbove() const;
    QVariantList places() const { return places_; }

    // Opens a chooser on `folder`.
    void start(const QUrl& folder);
    // Closes the desktop's chooser if it is open; the others close themselves.
    void stop();
    // The window's own chooser's "选择": chooses `location`.
    Q_INVOKABLE void choose();

signals:
    void kindChanged();
    void locationChanged();
    void placesChanged();
    // Each ends a start().
    void chosen(const QUrl& folder);
    void cancelled();
    void failed(const QString& description);

private:
    void setKind(Kind kind);
    static Kind withoutPortal();

    PortalFolderChooser* portal_;
    Kind kind_ = Sheet;
    QUrl location_;
    QVariantList places_;
    bool started_ = false;
};

} // namespace verandel
