#pragma once

#include "Folders.hpp"

#include <QObject>
#include <QUrl>

#include <filesystem>

namespace verandel {

// The folder on view, which the window's root shows and chooses and the parts'
// actions read: the preview scans it (and puts in its place the folder a link
// led to), the schedules turn it on.
class FolderOnView : public QObject {
    Q_OBJECT

public:
    explicit FolderOnView(QUrl url, QObject* parent = nullptr) : QObject(parent), url_(std::move(url)) {}

    const QUrl& url() const { return url_; }
    // As the core takes it.
    std::filesystem::path path() const { return Folders::localPath(url_); }
    void set(const QUrl& url)
    {
        if (url_ == url)
            return;
        url_ = url;
        emit changed();
    }

signals:
    void changed();

private:
    QUrl url_;
};

} // namespace verandel
