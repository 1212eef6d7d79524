#pragma once

// A temporary home for a whole test program: its own home folder, data and
// settings, so that no test reads or changes the user's own folders, journal
// or keep list. Made in main(), before the application object.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class TemporaryHome {
public:
    TemporaryHome()
    {
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + QStringLiteral("/.local/share")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + QStringLiteral("/.config")));
    }

    QString path() const { return home_.path(); }

private:
    QTemporaryDir home_;
};
