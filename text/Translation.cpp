#include "Translation.hpp"

#include "TextLog.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

namespace verandel::Translation {

namespace {

constexpr auto resourceFolder = ":/i18n";
constexpr auto fileNamePrefix = "verandel_";
// Stands in for every language without a translation of its own.
constexpr auto fallbackLanguage = "en";

// An unset locale counts as C too. The dot in the last test admits "C.UTF-8" without matching
// longer names that merely start with a C.
bool isPlainCLocale(const QString& locale)
{
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX")
        || locale.startsWith(QLatin1String("C."));
}

// A variable set to an empty value is passed over like an unset one. With none of the three set
// the result is empty, which isPlainCLocale takes as C.
QString effectiveMessagesLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

QString chosenLanguage(const QString& messagesLocale, const QStringList& uiLanguages, const QStringList& available)
{
    if (isPlainCLocale(messagesLocale))
        return {};
    for (const QString& tag : uiLanguages) {
        // "zh-Hans-CN" → "zh_Hans_CN", "zh_Hans", "zh": the most specific translation first.
        QStringList parts = tag.split(QLatin1Char('-'));
        // Tested for each tag in turn, so a preferred language without a translation does not hide
        // Chinese behind it: "de", "zh-CN" with only "en" available ends here, not at the
        // fallback.
        if (parts.constFirst() == QLatin1String("zh") || parts.constFirst() == QLatin1String("C"))
            return {};
        while (!parts.isEmpty()) {
            const QString name = parts.join(QLatin1Char('_'));
            if (available.contains(name))
                return name;
            parts.removeLast();
        }
    }
    // Reached when no preferred language matched: "fr-FR" tries "fr_FR" and "fr", then settles for
    // "en" if that is built in.
    return available.contains(QLatin1String(fallbackLanguage)) ? QString::fromLatin1(fallbackLanguage) : QString();
}

QStringList availableLanguages()
{
    QStringList languages;
    const QString prefix = QString::fromLatin1(fileNamePrefix);
    // "verandel_en.qm" loses its prefix and the three characters of ".qm", leaving "en".
    for (const QString& file : QDir(QString::fromLatin1(resourceFolder)).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files))
        languages << file.mid(prefix.size()).chopped(3);
    return languages;
}

namespace {

// The language's translation, if any, with its counts read as "%Ln".
class CountingTranslator : public QTranslator {
public:
    explicit CountingTranslator(std::unique_ptr<QTranslator> language) : language_(std::move(language)) {}

    // Nothing is loaded into this object itself, so the inherited answer would be that it is
    // empty.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        // A null result tells Qt to go on to the next translator, so it must stay null for texts
        // without a count.
        QString text = language_ ? language_->translate(context, sourceText, disambiguation, n) : QString();
        if (n < 0 || sourceText == nullptr)
            return text;
        // The C locale groups no digits of its own.
        if (QLocale().language() == QLocale::C)
            return text;
        if (text.isNull())
            text = QString::fromUtf8(sourceText);
        // Qt puts the count in where the text says; "%Ln" in the locale's way.
        text.replace(QLatin1String("%n"), QLatin1String("%Ln"));
        // With n = 20000 under an English locale, "已移动 %n 项" leaves here as "已移动 %Ln 项" and Qt
        // shows "已移动 20,000 项".
        return text;
    }

private:
    std::unique_ptr<QTranslator> language_;
};

void installFile(QCoreApplication& application, const QString& name, const QString& folder)
{
    // The application owns an installed translator through the parent link; one that failed to
    // load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

std::unique_ptr<QTranslator> translator(const QString& language)
{
    std::unique_ptr<QTranslator> file;
    if (!language.isEmpty()) {
        file = std::make_unique<QTranslator>();
        if (!file->load(QString::fromLatin1(fileNamePrefix) + language, QString::fromLatin1(resourceFolder))) {
            qCWarning(textLog, "the %s translation did not load: the program speaks Chinese", qPrintable(language));
            file.reset();
        }
    }
    return std::make_unique<CountingTranslator>(std::move(file));
}

void install(QCoreApplication& application)
{
    const QString messagesLocale = effectiveMessagesLocale();
    const QString language = chosenLanguage(messagesLocale, QLocale().uiLanguages(), availableLanguages());
    // Ownership passes from the unique_ptr to the application, which must keep the translator
    // alive as long as it is installed.
    QTranslator* program = translator(language).release();
    program->setParent(&application);
    QCoreApplication::installTranslator(program);

    // Qt's own texts (the stock folder chooser's, for one) in the language
    // the program speaks; Qt writes them in English.
    const QString qtLanguage = !language.isEmpty() ? language
        : isPlainCLocale(messagesLocale)       ? QString()
                                               : QStringLiteral("zh_CN");
    // English is left out because Qt's texts are already in it.
    if (!qtLanguage.isEmpty() && qtLanguage != QLatin1String(fallbackLanguage))
        installFile(application, QStringLiteral("qt_") + qtLanguage, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace verandel::Translation
