/*
 * Writes the program's text, complaints and JSON to the standard streams as UTF-8, and asks
 * yes-or-no questions. Output decides on colour once, when it is made, and flushes at each write;
 * BufferedLines gathers many lines for standard output under the same colour decision and flushes
 * when enough has gathered or when it is destroyed.
 */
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
    // NO_COLOR turns colour off by being set at all, even to nothing; an unset TERM does not.
    return isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr
        && std::string_view(term ? term : "") != "dumb";
}

// Written out once this much has gathered.
constexpr std::size_t bufferedBytes = 64 * 1024;

// An empty code means unpainted, which BufferedLines::line relies on for plain lines.
std::string_view toneCode(Output::Tone tone)
{
    switch (tone) {
    case Output::Tone::heading: return "1";
    case Output::Tone::warning: return "33";
    case Output::Tone::trouble: return "31";
    case Output::Tone::plain: break;
    }
    return {};
}

} // namespace

Output::Output() : colour_(wantsColour()) {}

void Output::line(const QString& text, Tone tone) const
{
    write(stdout, painted(text, tone) + QLatin1Char('\n'));
}

void Output::lines(const QStringList& texts, Tone tone) const
{
    BufferedLines buffered(*this);
    for (const QString& text : texts)
        buffered.line(text, tone);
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
    // Flushed at once, so that a prompt without a line end is seen before its answer is read.
    std::fflush(stream);
}

QString Output::painted(const QString& text, Tone tone) const
{
    // BufferedLines::line builds the same bytes by the same rules; the two have to change
    // together.
    if (!colour_ || tone == Tone::plain || text.isEmpty())
        return text;
    const std::string_view code = toneCode(tone);
    return QStringLiteral("\x1b[") + QLatin1String(code) + QLatin1Char('m') + text + QStringLiteral("\x1b[0m");
}

BufferedLines::BufferedLines(const Output& out) : out_(out)
{
    // The line that passes the limit is added before the flush, so the extra 4096 bytes let a
    // usual one fit without the buffer growing.
    buffer_.reserve(bufferedBytes + 4096);
}

// Writes what is left below the limit. Until then, a line sent straight through Output comes out
// ahead of those still gathered here.
BufferedLines::~BufferedLines()
{
    flush();
}

void BufferedLines::line(std::string_view utf8, Output::Tone tone)
{
    const std::string_view code = toneCode(tone);
    const bool paint = out_.colour_ && !code.empty() && !utf8.empty();
    if (paint) {
        buffer_ += "\x1b[";
        buffer_ += code;
        buffer_ += 'm';
    }
    buffer_ += utf8;
    if (paint)
        buffer_ += "\x1b[0m";
    buffer_ += '\n';
    if (buffer_.size() >= bufferedBytes)
        flush();
}

void BufferedLines::line(const QString& text, Output::Tone tone)
{
    const QByteArray bytes = text.toUtf8();
    line(std::string_view(bytes.constData(), std::size_t(bytes.size())), tone);
}

void BufferedLines::flush()
{
    if (buffer_.empty())
        return;
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    std::fflush(stdout);
    buffer_.clear();
}

bool hasTerminal()
{
    // Standard input is what counts, since that is where confirmed() reads its answer.
    return isatty(STDIN_FILENO) == 1;
}

bool confirmed(const QString& question, const QString& detail)
{
    // On standard error, so that the question shows even when standard output is redirected.
    Output::write(stderr, question + QLatin1Char('\n') + (detail.isEmpty() ? QString() : detail + QLatin1Char('\n'))
                              + QStringLiteral("[y/N] "));
    std::string answer;
    // End of input counts as no.
    if (!std::getline(std::cin, answer))
        return false;
    // " Y " and "YES" are accepted; an empty line or another word is a no.
    const QString text = QString::fromStdString(answer).trimmed().toLower();
    return text == QLatin1String("y") || text == QLatin1String("yes") || text == QStringLiteral("是");
}

} // namespace verandel::CommandLine
