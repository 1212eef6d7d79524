#include "FolderChooserState.hpp"

#include "Formatting.hpp"
#include "FolderPlaces.hpp"
#include "Folders.hpp"
#include "PortalFolderChooser.hpp"

#include <QCoreApplication>
// Qt has no public call that tells whether the platform theme shows a file
// dialog of its own (Qt 6.4 to 6.8): the theme is reached only through the
// application's private half. withoutPortal() is the one use.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

namespace verandel {

FolderChooserState::FolderChooserState(QObject* parent)
    : QObject(parent)
    , portal_(new PortalFolderChooser(this))
{
    connect(portal_, &PortalFolderChooser::chosen, this, [this](const QUrl& folder) {
        started_ = false;
        emit chosen(folder);
    });
    connect(portal_, &PortalFolderChooser::cancelled, this, [this] {
        started_ = false;
        emit cancelled();
    });
    connect(portal_, &PortalFolderChooser::ended, this, [this] {
        started_ = false;
        emit failed(QCoreApplication::translate("FolderChooserState", "文件夹选择器意外关闭，没有选定文件夹。"));
    });
    // No portal after all: the next chooser in line takes over.
    connect(portal_, &PortalFolderChooser::unreachable, this, [this] {
        if (started_)
            setKind(withoutPortal());
    });
}

void FolderChooserState::setLocation(const QUrl& location)
{
    if (location_ == location)
        return;
    location_ = location;
    emit locationChanged();
}

QString FolderChooserState::locationText() const
{
    return Formatting::abbreviatingWithTilde(location_.toLocalFile());
}

QUrl FolderChooserState::locationAbove() const
{
    return Folders::above(location_);
}

void FolderChooserState::start(const QUrl& folder)
{
    started_ = true;
    setLocation(folder);
    places_ = FolderPlaces::existing();
    emit placesChanged();
    setKind(portal_->open(folder, PortalFolderChooser::parentWindowIdentifier()) ? Portal : withoutPortal());
}

void FolderChooserState::stop()
{
    started_ = false;
    if (kind_ == Portal)
        portal_->close();
}

void FolderChooserState::choose()
{
    started_ = false;
    emit chosen(location_);
}

void FolderChooserState::setKind(Kind kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    emit kindChanged();
}

FolderChooserState::Kind FolderChooserState::withoutPortal()
{
    // FolderDialog asks the same question before it shows the theme's dialog
    // rather than its own; its own lacks the places, hence the sheet.
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    const bool native = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs) && theme != nullptr
        && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
    return native ? PlatformDialog : Sheet;
}

} // namespace verandel
