#include "VisibleText.hpp"

#include <QChar>
#include <QList>

namespace verandel::VisibleText {

bool isFormatControl(char32_t c)
{
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || QChar::category(c) == QChar::Other_Format;
}

QString escaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'\\': result += QStringLiteral("\\\\"); continue;
        case U'\n': result += QStringLiteral("\\n"); continue;
        case U'\r': result += QStringLiteral("\\r"); continue;
        case U'\t': result += QStringLiteral("\\t"); continue;
        case 0x1B: result += QStringLiteral("\\e"); continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            result += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
        else if (isFormatControl(c))
            result += QStringLiteral("\\u{%1}").arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            result += QString::fromUcs4(&c, 1);
    }
    return result;
}

} // namespace verandel::VisibleText
