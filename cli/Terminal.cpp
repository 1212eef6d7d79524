#include "Terminal.hpp"

#include <QJsonDocument>

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace verandel::CommandLine {

namespace {

bool wantsColour()
{
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr
        && std::string_view(term ? term : "") != "dumb";
}

} // namespace

Output::Output() : colour_(wantsColour()) {}

void Output::line(const QString& text, Tone tone) const
{
    write(stdout, painted(text, tone) + QLatin1Char('\n'));
}

void Output::lines(const QStringList& texts, Tone tone) const
{
    for (const QString& text : texts)
        line(text, tone);
}

void Output::error(const QString& text)
{
    write(stderr, text + QLatin1Char('\n'));
}

const QString& Output::complaintPrefix()
{
    static const QString prefix = QStringLiteral("verandel: ");
    return prefix;
}

void Output::complaint(const QString& text)
{
    error(complaintPrefix() + text);
}

void Output::json(const QJsonObject& document)
{
    write(stdout, QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)));
}

void Output::write(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QString Output::painted(const QString& text, Tone tone) const
{
    if (!colour_ || tone == Tone::plain || text.isEmpty())
        return text;
    const char* code = tone == Tone::heading ? "1" : tone == Tone::warning ? "33" : "31";
    return QStringLiteral("\x1b[%1m").arg(QLatin1String(code)) + text + QStringLiteral("\x1b[0m");
}

bool hasTerminal()
{
    return isatty(STDIN_FILENO) == 1;
}

bool confirmed(const QString& question, const QString& detail)
{
    Output::write(stderr, question + QLatin1Char('\n') + (detail.isEmpty() ? QString() : detail + QLatin1Char('\n'))
                              + QStringLiteral("[y/N] "));
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    const QString text = QString::fromStdString(answer).trimmed().toLower();
    return text == QLatin1String("y") || text == QLatin1String("yes") || text == QStringLiteral("是");
}

} // namespace verandel::CommandLine
