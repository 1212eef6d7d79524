#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace verandel {

// The desktop's own folder chooser, reached through the XDG desktop portal's
// FileChooser.OpenFile in folder mode on the session bus. One request at a
// time; each ends in exactly one of the signals, unless close() ends it first.
class PortalFolderChooser : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Asks the portal for a folder, starting in `folder`, its dialog kept over
    // `parentWindow` (see parentWindowIdentifier()). False when nothing was
    // asked: there is no session bus, the portal failed before, or the
    // application turned native dialogs off.
    bool open(const QUrl& folder, const QString& parentWindow);
    // Closes the open request's dialog; no signal follows.
    void close();

    // The portal's name for the window the dialog belongs to.
    static QString parentWindowIdentifier();

signals:
    void chosen(const QUrl& folder);
    void cancelled();
    // The dialog ended without the person's answer.
    void ended();
    // The call itself failed (no portal on the bus, or one without a file
    // chooser): nothing was shown, another chooser has to do.
    void unreachable();

private slots:
    void answered(uint response, const QVariantMap& results);

private:
    bool listen(const QString& path);
    void stopListening();

    QString requestPath_;
    quint64 requestCount_ = 0;
    bool failed_ = false;
};

} // namespace verandel
