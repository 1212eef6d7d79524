#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace verandel {

// Line `line` (from 1) of a settings file as the person wrote it, for the
// sheet to show beside the button that takes it off; empty when there is no
// such line or the file cannot be read. A settings file is a few lines long.
inline QString settingsLine(const std::filesystem::path& file, int line)
{
    if (line <= 0)
        return {};
    QFile source(QFile::decodeName(file.c_str()));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = source.readAll().split('\n');
    if (line > lines.size())
        return {};
    QByteArray text = lines.at(line - 1);
    if (text.endsWith('\r'))
        text.chop(1);
    return QString::fromUtf8(text);
}

} // namespace verandel
