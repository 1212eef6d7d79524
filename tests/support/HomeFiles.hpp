#pragma once

// Files and folders the Qt-side tests make in their temporary home.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace verandel::test {

// Writes `content` into the file at `path`, making the folders above it;
// the test fails where it cannot.
inline void writeFile(const QString& path, const QByteArray& content = "content")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(file.write(content) == content.size(), qPrintable(path));
}

// A fresh folder `name` under `base` (the temporary home by default) holding
// `files`, each a small file of its own.
inline QString makeFolder(const QString& name, const QStringList& files = {}, const QString& base = QDir::homePath())
{
    const QString path = base + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    for (const QString& file : files)
        writeFile(path + QLatin1Char('/') + file);
    return path;
}

// What the file at `path` holds; nothing where it cannot be read.
inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every path below `folder` (links as links), relative to it, sorted; none
// for a folder that is not there.
inline QStringList tree(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

} // namespace verandel::test
