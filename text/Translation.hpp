#pragma once

// Which translation the program speaks. Chinese is the language its texts are
// written in; every other language is a compiled translation built into the
// program (":/i18n/verandel_<language>.qm"), and English stands in for every
// language that has none of its own.

#include <QString>
#include <QStringList>

#include <memory>

class QCoreApplication;
class QTranslator;

namespace verandel::Translation {

// The language whose translation to load, or an empty string for the texts as
// written. `messagesLocale` is what LC_ALL, LC_MESSAGES or LANG name (the first
// that is set); under C or POSIX the texts stay as written, as gettext does,
// whatever LANGUAGE says. `uiLanguages` are the user's preferred languages,
// best first (QLocale::uiLanguages); `available` the translations there are.
QString chosenLanguage(const QString& messagesLocale, const QStringList& uiLanguages, const QStringList& available);

// The languages that have a translation built in, e.g. {"en"}.
QStringList availableLanguages();

// The program's translator for `language` ("" for the texts as written).
// Besides the language's texts, it writes every count ("%n") with the
// locale's digit grouping ("20,000" under English, "20 000" under French),
// whichever language speaks (the C locale has none): under the texts as
// written it answers for every text with a count. Installed before any other translator, so that Qt's own
// are asked first for their texts.
std::unique_ptr<QTranslator> translator(const QString& language);

// Chooses for this user and installs the translation, if any, on the
// application. Call it before any text is composed.
void install(QCoreApplication& application);

} // namespace verandel::Translation
