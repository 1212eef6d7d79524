#pragma once

// Standard output and standard error, as UTF-8, with colour only on a terminal
// that wants it; and the yes-or-no question asked on the terminal.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace verandel::CommandLine {

class Output {
public:
    Output();

    enum class Tone { plain, heading, warning, trouble };

    void line(const QString& text, Tone tone = Tone::plain) const;
    void lines(const QStringList& texts, Tone tone = Tone::plain) const;
    static void error(const QString& text);
    // An error or a warning of the program's own: its name first, as every
    // such line on standard error starts.
    static void complaint(const QString& text);
    static const QString& complaintPrefix();
    static void json(const QJsonObject& document);
    static void write(FILE* stream, const QString& text);

private:
    QString painted(const QString& text, Tone tone) const;

    bool colour_;
};

// Whether standard input is a terminal that can answer a question.
bool hasTerminal();

// Asks on the terminal; anything but yes is no.
bool confirmed(const QString& question, const QString& detail);

} // namespace verandel::CommandLine
