#pragma once

// Standard output and standard error, as UTF-8, with colour only on a terminal
// that wants it; and the yes-or-no question asked on the terminal.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>
#include <string_view>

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
    friend class BufferedLines;

    QString painted(const QString& text, Tone tone) const;

    bool colour_;
};

// Lines for standard output gathered in memory and written in large pieces,
// instead of one write a line: a table of 100,000 rows would otherwise spend
// more time in write() than in making it. What is left is written by flush()
// or when it goes out of scope.
class BufferedLines {
public:
    explicit BufferedLines(const Output& out);
    ~BufferedLines();
    BufferedLines(const BufferedLines&) = delete;
    BufferedLines& operator=(const BufferedLines&) = delete;

    // One line of UTF-8 text, painted as `tone` where the output takes colour.
    void line(std::string_view utf8, Output::Tone tone = Output::Tone::plain);
    void line(const QString& text, Output::Tone tone = Output::Tone::plain);
    void flush();

private:
    const Output& out_;
    std::string buffer_;
};

// Whether standard input is a terminal that can answer a question.
bool hasTerminal();

// Asks on the terminal; anything but yes is no.
bool confirmed(const QString& question, const QString& detail);

} // namespace verandel::CommandLine
