#pragma once

// Files and folders the Qt-side tests make in their temporary home.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace verandel::test {

// Writes `content` into the file at `path`; the test fails where it cannot.
inline void writeFile(const QString& path, const QByteArray& content = "content")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(file.write(content) == content.size(), qPrintable(path));
}

// A fresh folder `name` under `base` (the temporary home by default) holding
// `files`, each a small file of its own.
inline QString makeFolder(const QString& name, const QStringList& files, const QString& base = QDir::homePath())
{
    const QString path = base + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    for (const QString& file : files)
        writeFile(path + QLatin1Char('/') + file);
    return path;
}

} // namespace verandel::test
