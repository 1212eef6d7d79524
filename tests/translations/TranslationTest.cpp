// The program's languages: which translation a user's locale picks, the English
// texts that need plurals, and the core's problems, each of whose codes has a
// text in both languages while paths and the system's own reasons stay as they
// are. The problems come from the real core: its errors, and real journal files
// broken in every way the decoder names.

#include "ProblemText.hpp"
#include "Formatting.hpp"
#include "Translation.hpp"
#include "Wording.hpp"

#include "Directory.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/OrganizerError.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <memory>

using namespace verandel;

namespace {

// A failure of the core: its problem and its own message.
struct CoreFailure {
    // ProblemText::shown() builds its text from this alone, so the tests can put the result beside
    // the core's own message.
    Problem problem;
    // The text of what(), decoded as UTF-8. When historyFailure() gets no error from the core, it
    // holds the explanation instead, so that a failing check can print it.
    QString message;
};

CoreFailure failureOf(const std::exception& error)
{
    // Takes both halves from the same exception, so the code and the message can be compared later
    // as two accounts of one failure.
    return {ProblemText::problemOf(error), QString::fromUtf8(error.what())};
}

// What the history says of each batch file broken in one way; defined after
// the test class, as moc does not read raw string literals.
QList<CoreFailure> brokenBatchFailures();

bool hasChinese(const QString& text)
{
    // Static, so the pattern is built once for the many calls. Han covers the characters but not
    // the punctuation: a text whose only Chinese marks are “，” or “。” counts as having none.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

OrganizationResult result(int64_t moved, int issues)
{
    // Moved and the issues are independent: result(3, 2) claims three moved entries and carries
    // two issues, "name 0" and "name 1". Nothing is moved on disk.
    OrganizationResult outcome;
    outcome.moved = moved;
    for (int i = 0; i < issues; ++i)
        outcome.issues.push_back({"name " + std::to_string(i), "目标位置已有同名项目。", Problem{ProblemCode::nameTaken}});
    return outcome;
}

// Composes one text in the language spoken at the time.
using ComposedText = std::function<QString()>;

} // namespace

// Lets a test's data table have a column of closures. The macro specialises a template of Qt's, so
// it has to stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(ComposedText)

class TranslationTest : public QObject {
    Q_OBJECT

    QTranslator english_;

    // Kept out of the slots, so QtTest does not run it as a test. A QVERIFY that fails in here
    // returns only from this helper: the calling test is marked as failed but runs on. Texts
    // composed before the call stay Chinese, and cleanup() undoes both settings.
    void speakEnglish()
    {
        QVERIFY(english_.load(QStringLiteral("verandel_en"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&english_);
        // The translator changes the words, the default locale the digits and dates; both are set
        // so that a text is English throughout.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Every failure of the core that a user can meet, one of each code.
    QList<CoreFailure> coreFailures()
    {
        // The parts add up to 28, which problemsAsWritten() checks: six labels, six other errors,
        // the unsafe file system, fourteen broken batch files and one FIFO.
        QList<CoreFailure> failures;
        // The same errno for each label and no path, so these problems differ only in the step
        // that failed.
        for (const auto label : {OrganizerError::openFolderLabel, OrganizerError::readFolderLabel,
                                 OrganizerError::readFileLabel, OrganizerError::makeFolderLabel,
                                 OrganizerError::moveFileLabel, OrganizerError::openJournalLabel})
            failures << failureOf(OrganizerError::system(label, ENOENT));
        for (const auto& error : {OrganizerError::busy(), OrganizerError::changedFolder(), OrganizerError::changedItem(),
                                  OrganizerError::missingItem(), OrganizerError::destinationExists(),
                                  OrganizerError::invalidPath()})
            failures << failureOf(error);
        // Built directly, as it brings its own problem. Both temporaries live to the end of the
        // statement, and fromUtf8 copies the bytes of what() before then.
        failures << CoreFailure{UnsafeFileSystem().problem(), QString::fromUtf8(UnsafeFileSystem().what())};

        failures << brokenBatchFailures();

        // A batch file that is not a regular file.
        QTemporaryDir journal;
        // The file has the name of a batch file, the same id that validBatch() carries, but
        // nothing ever writes to it. A plain blocking open for reading would hang the test here
        // instead of failing it.
        const QByteArray fifo = QFile::encodeName(journal.filePath(QStringLiteral("DF36039A-1DDE-44F4-A2BB-8338FF7D667E.json")));
        // If the FIFO cannot be made, or history() throws nothing, no failure is added and the
        // list ends one short of 28, which problemsAsWritten() reports.
        if (mkfifo(fifo.constData(), 0600) == 0) {
            try {
                Organizer(QFile::encodeName(journal.path()).toStdString()).history();
            } catch (const std::exception& error) {
                failures << failureOf(error);
            }
        }
        return failures;
    }

private slots:
    // QtTest runs this after every test function and every data row, also when a check has failed
    // and returned early, so one row's language cannot reach the next. Removing a translator that
    // was not installed does nothing.
    void cleanup()
    {
        QCoreApplication::removeTranslator(&english_);
        // The C locale is the common ground for the rows that set none of their own: no digit
        // grouping, and a point for decimals.
        QLocale::setDefault(QLocale::c());
    }

    void chosenLanguage_data()
    {
        QTest::addColumn<QString>("messagesLocale");
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QStringList>("available");
        // Empty stands for no translation: the texts stay in Chinese, as they are written in the
        // source.
        QTest::addColumn<QString>("chosen");
        const QStringList en{QStringLiteral("en")};
        QTest::newRow("C") << "C" << QStringList{"C"} << en << "";
        // The messages locale decides before the list of languages is looked at: "en" comes first
        // there and is available, yet nothing is chosen.
        QTest::newRow("C.UTF-8, whatever LANGUAGE says") << "C.UTF-8" << QStringList{"en", "en-US"} << en << "";
        QTest::newRow("POSIX") << "POSIX" << QStringList{"C"} << en << "";
        QTest::newRow("nothing set") << "" << QStringList{"C"} << en << "";
        QTest::newRow("English") << "en_US.UTF-8" << QStringList{"en-US", "en-Latn-US", "en"} << en << "en";
        QTest::newRow("British English") << "en_GB.UTF-8" << QStringList{"en-GB", "en-Latn-GB", "en"} << en << "en";
        QTest::newRow("Chinese") << "zh_CN.UTF-8" << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << en << "";
        // Traditional Chinese has no texts of its own and gets those written in the source rather
        // than English.
        QTest::newRow("traditional Chinese") << "zh_TW.UTF-8" << QStringList{"zh-TW", "zh-Hant-TW"} << en << "";
        // None of the user's languages is available or Chinese, so English serves as the fallback.
        QTest::newRow("German, no translation") << "de_DE.UTF-8" << QStringList{"de-DE", "de-Latn-DE", "de"} << en << "en";
        // The languages count in the user's order: "de" has no translation, "zh-CN" is met next
        // and is served by the texts as written, so "en" is never reached.
        QTest::newRow("Chinese before English") << "de_DE.UTF-8" << QStringList{"de", "zh-CN", "en"} << en << "";
        // "de-AT" has no translation of its own, but the plain "de" that follows is available and
        // wins over the English fallback.
        QTest::newRow("German with its own") << "de_AT.UTF-8" << QStringList{"de-AT", "de"} << QStringList{"de", "en"} << "de";
        // The user's list has a hyphen and the translation's name an underscore: "pt-BR" has to
        // match "pt_BR", and to do so before "pt" is tried, whatever the order of the available
        // ones.
        QTest::newRow("the most specific") << "pt_BR.UTF-8" << QStringList{"pt-BR", "pt"} << QStringList{"en", "pt", "pt_BR"}
                                           << "pt_BR";
        // The English fallback holds only while English is available; with an empty list the texts
        // stay as written.
        QTest::newRow("no translations at all") << "de_DE.UTF-8" << QStringList{"de"} << QStringList{} << "";
    }

    void chosenLanguage()
    {
        QFETCH(QString, messagesLocale);
        QFETCH(QStringList, uiLanguages);
        QFETCH(QStringList, available);
        QFETCH(QString, chosen);
        QCOMPARE(Translation::chosenLanguage(messagesLocale, uiLanguages, available), chosen);
    }

    void englishIsBuiltIn() { QVERIFY(Translation::availableLanguages().contains(QStringLiteral("en"))); }

    void countsInBothLanguages_data()
    {
        QTest::addColumn<bool>("inEnglish");
        // The text composed, and what it reads in that language.
        QTest::addColumn<ComposedText>("compose");
        QTest::addColumn<QString>("expected");
        // These helpers return a closure and not a text, because the whole table is built before
        // the first row runs, when no language has been set. The test calls the closure once the
        // row's language is spoken.
        const auto moved = [](int64_t count, int issues) {
            return [=] { return Wording::outcomeText(result(count, issues), Wording::Outcome::moved); };
        };
        const auto restored = [](int64_t count) {
            return [=] { return Wording::outcomeText(result(count, 0), Wording::Outcome::restored); };
        };
        const auto status = [](int64_t count) {
            return [=] {
                MoveBatch batch;
                batch.moved = count;
                return Wording::batchStatusText(batch);
            };
        };
        const auto bytes = [](qint64 count) { return [=] { return Formatting::byteCount(count); }; };
        // Puts the language in front of the key, so that the same key can name a Chinese and an
        // English row and a failure tells them apart.
        const auto add = [](bool inEnglish, const char* key, ComposedText compose, const char* expected) {
            QTest::addRow("%s: %s", inEnglish ? "English" : "Chinese", key)
                << inEnglish << std::move(compose) << QString::fromUtf8(expected);
        };
        add(false, "moved 1", moved(1, 0), "已移动 1 项。");
        add(false, "moved 3, 2 issues", moved(3, 2), "已移动 3 项，有 2 项需要处理。");
        add(false, "restored 1", restored(1), "已恢复 1 项。");
        add(false, "status 1", status(1), "已移动 1 项");
        add(false, "1 byte", bytes(1), "1 B");
        add(false, "300 bytes", bytes(300), "300 B");
        // Units go by thousands: 1500 / 1000 gives 1.5 kB, where steps of 1024 would give about
        // 1.46.
        add(false, "1500 bytes", bytes(1500), "1.5 kB");
        add(true, "moved 1", moved(1, 0), "Moved 1 entry.");
        add(true, "moved 3, 2 issues", moved(3, 2), "Moved 3 entries, 2 need attention.");
        // Two plurals in one sentence, each with its own count: 3 moved takes "entries" while 1
        // issue takes "needs". A single plural form for the whole text could not give this.
        add(true, "moved 3, 1 issue", moved(3, 1), "Moved 3 entries, 1 needs attention.");
        add(true, "restored 1", restored(1), "Restored 1 entry.");
        // Zero does not read as "Restored 0 entries": with nothing restored and no issues, the
        // outcome says that the batch was undone before.
        add(true, "restored 0", restored(0), "This tidy-up is already undone.");
        add(false, "restored 0", restored(0), "这次整理已经撤销。");
        add(true, "status 1", status(1), "Moved 1 entry");
        add(true, "status 12", status(12), "Moved 12 entries");
        add(true, "1 byte", bytes(1), "1 B");
        add(true, "300 bytes", bytes(300), "300 B");
        add(true, "1500 bytes", bytes(1500), "1.5 kB");
    }

    void countsInBothLanguages()
    {
        QFETCH(bool, inEnglish);
        QFETCH(ComposedText, compose);
        QFETCH(QString, expected);
        // A Chinese row needs no step of its own, as cleanup() has already taken away the
        // translator of the row before.
        if (inEnglish)
            speakEnglish();
        QCOMPARE(compose(), expected);
    }

    // Dates carry their year in full, and a batch's time its seconds, in
    // the locale's own order.
    void datesAndTimesInTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("timeToTheSecond");
        // Month 1 and day 4 differ, so a swapped order shows. The hour is a single digit, which
        // tells 9:05:07 from the 09:05:07 of the other locales.
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "1/4/2027" << "1/4/2027 9:05:07";
        QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China) << "2027/1/4" << "2027/1/4 09:05:07";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "04.01.2027" << "04.01.2027 09:05:07";
        QTest::newRow("C") << QLocale::c() << "2027-01-04" << "2027-01-04 09:05:07";
    }

    void datesAndTimesInTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, timeToTheSecond);
        // Only the locale is set and no translator installed, so the formats depend on the locale
        // and not on the language spoken.
        QLocale::setDefault(locale);
        // Local time, and formatted as such, so the machine's time zone does not matter.
        const QDateTime time(QDate(2027, 1, 4), QTime(9, 5, 7));
        QCOMPARE(Formatting::date(time), date);
        // English writes AM or PM after the seconds.
        QVERIFY2(Formatting::dateTimeToTheSecond(time).startsWith(timeToTheSecond),
                 qPrintable(Formatting::dateTimeToTheSecond(time)));
        // The form without seconds must not show them. ":07" can come only from the seconds here,
        // as the minutes are 05 and no colon stands before the hour.
        QVERIFY(!Formatting::dateTime(time).contains(QLatin1String(":07")));
    }

    void countsAreGroupedByTheLocale_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("issues");
        QTest::addColumn<QString>("expected");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("as written, Chinese numbers") << "" << QLocale(QLocale::Chinese, QLocale::China) << 20000 << 1234
                                                     << "已移动 20,000 项，有 1,234 项需要处理。";
        // The C locale writes digits without separators, so 20000 and 1234 stay whole although the
        // words are the same as in the row above.
        QTest::newRow("as written, C numbers") << "" << QLocale::c() << 20000 << 1234 << "已移动 20000 项，有 1234 项需要处理。";
        QTest::newRow("English") << "en" << english << 20000 << 1234 << "Moved 20,000 entries, 1,234 need attention.";
        // Words and digits come from different settings: English texts with the German point for
        // thousands.
        QTest::newRow("English, German numbers") << "en" << QLocale(QLocale::German, QLocale::Germany) << 20000 << 1234
                                                 << "Moved 20.000 entries, 1.234 need attention.";
        // Grouping must not disturb the plural, which still goes by the number: 1 gives "entry".
        QTest::newRow("English, one") << "en" << english << 1 << 0 << "Moved 1 entry.";
    }

    // The program's translator writes every count with the locale's digit
    // grouping, in the language spoken and in the texts as written.
    void countsAreGroupedByTheLocale()
    {
        QFETCH(QString, language);
        QFETCH(QLocale, locale);
        QFETCH(int, moved);
        QFETCH(int, issues);
        QFETCH(QString, expected);
        // The program's own translator, not english_, since the grouping under test is its work.
        // It is asked for with an empty language too, where it leaves the words alone but still
        // groups the digits.
        const std::unique_ptr<QTranslator> translator = Translation::translator(language);
        QCoreApplication::installTranslator(translator.get());
        QLocale::setDefault(locale);
        const QString text = Wording::outcomeText(result(moved, issues), Wording::Outcome::moved);
        // Removed before the comparison, because a failing QCOMPARE returns at once and cleanup()
        // knows only english_. The text was composed while it was still installed.
        QCoreApplication::removeTranslator(translator.get());
        QCOMPARE(text, expected);
    }

    // Every reason a scan skips an entry has a stable code of its own and a
    // text in each language.
    void everySkipReasonHasACodeAndBothTexts()
    {
        // A list kept by hand: a reason added to the enum has to be added here as well, since
        // nothing else makes this test cover it.
        const SkipReason reasons[] = {SkipReason::notUtf8,        SkipReason::vanished,
                                      SkipReason::otherFileSystem, SkipReason::symbolicLink,
                                      SkipReason::specialFile,    SkipReason::folder,
                                      SkipReason::downloadInProgress, SkipReason::desktopLauncher,
                                      SkipReason::kept,           SkipReason::beingWritten,
                                      SkipReason::beingEdited,    SkipReason::editorLock,
                                      SkipReason::folderInUse,    SkipReason::folderNotChecked};
        // Two reasons with the same code would fall together in the set, so its size equals the
        // number of reasons only if each code is distinct.
        QSet<QString> codes;
        QStringList chinese;
        for (const SkipReason reason : reasons) {
            codes.insert(Wording::skipReasonCode(reason));
            chinese << Wording::skipReasonText(reason);
            QVERIFY(hasChinese(chinese.last()));
        }
        QCOMPARE(codes.size(), int(std::size(reasons)));
        // The size alone would let one empty code pass, as it counts as a distinct value.
        QVERIFY(!codes.contains(QString()));
        speakEnglish();
        for (std::size_t i = 0; i < std::size(reasons); ++i) {
            // The Chinese texts were gathered before English was switched on; they serve below to
            // name the reason that failed.
            const QString english = Wording::skipReasonText(reasons[i]);
            QVERIFY2(!english.isEmpty() && !hasChinese(english), qPrintable(chinese[int(i)]));
        }
    }

    // Under the texts as written, a problem reads as the core's own message
    // (where the core names no path, or one outside the home folder).
    void problemsAsWritten()
    {
        const QList<CoreFailure> failures = coreFailures();
        // Guards the loop: a failure that could not be provoked would otherwise just be absent and
        // go unchecked.
        QCOMPARE(failures.size(), 28);
        for (const CoreFailure& failure : failures) {
            QVERIFY2(failure.problem.code != ProblemCode::unknown, qPrintable(failure.message));
            // The core's message is not handed over, so the text has to be built from the
            // problem's code, step and details and still match word for word.
            QCOMPARE(ProblemText::shown(failure.problem, {}), failure.message);
        }
    }

    // In English no Chinese is left, for every problem the core gives.
    void problemsInEnglish()
    {
        const QList<CoreFailure> failures = coreFailures();
        speakEnglish();
        for (const CoreFailure& failure : failures) {
            const QString shown = ProblemText::shown(failure.problem, {});
            QVERIFY2(!shown.isEmpty() && !hasChinese(shown), qPrintable(failure.message + QStringLiteral(" → ") + shown));
        }
        // The reason is taken from strerror here too, not spelled out, so the check holds for any
        // wording of the C library. With no path given, the label is followed directly by the
        // colon.
        QCOMPARE(ProblemText::shown(OrganizerError::system(OrganizerError::moveFileLabel, EACCES)),
                 QStringLiteral("Could not move the file: ") + QString::fromLocal8Bit(std::strerror(EACCES)));
    }

    // Every code and every step has a text in both languages and a stable name
    // of its own, whatever details the problem carries.
    void everyProblemCodeHasBothTexts()
    {
        QStringList chinese;
        QList<Problem> problems;
        QSet<QString> codeNames;
        // Relies on the codes running from 0 to lastProblemCode without a gap. A code placed after
        // the last one is reached only when lastProblemCode moves with it.
        for (int code = 0; code <= int(lastProblemCode); ++code) {
            codeNames.insert(QString::fromLatin1(problemCodeName(ProblemCode(code))));
            // An unknown problem has no text of its own and keeps the message it came with, so
            // there is nothing to translate. Its name is still recorded above.
            if (ProblemCode(code) == ProblemCode::unknown)
                continue;
            for (int step = 0; step <= int(lastProblemStep); ++step) {
                // A text may read differently with and without a path, so each pair of code and
                // step is tried both ways, even pairs the core never gives.
                for (const char* path : {"/srv/a", ""})
                    problems << Problem{ProblemCode(code), ProblemStep(step), path, ENOENT, "items[0].name", "int64"};
            }
        }
        QCOMPARE(codeNames.size(), int(lastProblemCode) + 1);
        QSet<QString> stepNames;
        // Starts at 1, so step 0 needs no name, and the number of distinct names is
        // lastProblemStep and not one more. The codes above are counted from 0, hence their + 1.
        for (int step = 1; step <= int(lastProblemStep); ++step)
            stepNames.insert(QString::fromLatin1(problemStepName(ProblemStep(step))));
        QCOMPARE(stepNames.size(), int(lastProblemStep));
        QVERIFY(!stepNames.contains(QString()));

        for (const Problem& problem : problems) {
            chinese << ProblemText::shown(problem, "一条消息");
            // None of the details put in contains a percent sign, so one in the result is a
            // placeholder that was not filled.
            QVERIFY2(hasChinese(chinese.last()) && !chinese.last().contains(QLatin1Char('%')), qPrintable(chinese.last()));
        }
        speakEnglish();
        for (qsizetype i = 0; i < problems.size(); ++i) {
            // The message passed along is Chinese on purpose: if it showed through for a known
            // code, the check for Chinese would catch it.
            const QString english = ProblemText::shown(problems[i], "一条消息");
            QVERIFY2(!english.isEmpty() && !hasChinese(english) && !english.contains(QLatin1Char('%')), qPrintable(chinese[i]));
        }
    }

    // A path and the system's reason are data: they stay as they are, even
    // when they look like a message or hold a placeholder; a path in the home
    // folder is written from "~"; a failure of unknown kind keeps its message.
    void dataStaysAsItIs()
    {
        speakEnglish();
        // The path holds "%2", Chinese characters and the same quotation marks as the sentence.
        // Filling the placeholders one after the other with arg() would put the next value in
        // place of that "%2"; the path must come out unchanged.
        QCOMPARE(ProblemText::shown(Problem{ProblemCode::notRegularFile, ProblemStep::readFile, "/tmp/%2 字段“x”为空"}, {}),
                 QStringLiteral("Could not read the file “/tmp/%2 字段“x”为空”: not a regular file"));
        // The folder need not exist: the error is made by hand and only its text is looked at.
        const std::filesystem::path desktop = QFile::encodeName(QDir::homePath()).toStdString() + "/Desktop";
        QCOMPARE(ProblemText::shown(OrganizerError::system(OrganizerError::openFolderLabel, ENOENT, desktop)),
                 QStringLiteral("Could not open the folder “~/Desktop”: ") + QString::fromLocal8Bit(std::strerror(ENOENT)));
        // Not an error of the core's, so no code fits and the message is shown unchanged, even
        // with English spoken.
        QCOMPARE(ProblemText::shown(std::runtime_error("一条没有见过的消息")), QStringLiteral("一条没有见过的消息"));
    }
};

namespace {

// What the history says when it meets `content` as a batch file.
CoreFailure historyFailure(const QByteArray& content)
{
    // A fresh journal for each content, removed on return, so a history never meets more than the
    // one batch file.
    QTemporaryDir journal;
    QFile file(journal.filePath(QStringLiteral("DF36039A-1DDE-44F4-A2BB-8338FF7D667E.json")));
    // The function returns a value, so QVERIFY cannot be used here; the trouble is reported as a
    // message that no problem's text matches.
    if (!file.open(QIODevice::WriteOnly))
        return {{}, QStringLiteral("cannot write the fixture")};
    file.write(content);
    // Writes the buffered bytes out before the core opens the file by its path.
    file.close();
    try {
        Organizer(QFile::encodeName(journal.path()).toStdString()).history();
    } catch (const std::exception& error) {
        return failureOf(error);
    }
    // Reached when the core accepted the content. The message quotes it, so the failing check
    // shows which breakage went unnoticed.
    return {{}, QStringLiteral("no error for: ") + QString::fromUtf8(content)};
}

// A batch as the core writes it.
QByteArray validBatch()
{
    // Written without spaces, as the patterns in brokenBatchFailures() must match byte for byte.
    // The folder's inode ends in 446 and the item's in 445, so a pattern can touch one identity
    // and leave the other.
    return R"({"id":"DF36039A-1DDE-44F4-A2BB-8338FF7D667E","createdAt":819092490.5,"root":"file:///tmp/d",)"
           R"("identity":{"device":-5768,"inode":11542446,"birthSeconds":1797399690,"birthNanoseconds":730975899},)"
           R"("items":[{"name":"a.txt","group":"文档","modified":819092490.7,"bytes":2,"isDirectory":false,"conflict":false,)"
           R"("identity":{"device":-5768,"inode":11542445,"birthSeconds":1797399690,"birthNanoseconds":730975899}}],)"
           R"("moved":1,"isRestored":false})";
}

QList<CoreFailure> brokenBatchFailures()
{
    const QByteArray valid = validBatch();
    const auto broken = [&](const char* from, const char* to) {
        QByteArray content = valid;
        // Replaces every occurrence, so a pattern has to be unique to break one place only. If it
        // matches nothing, the batch stays whole and historyFailure() reports that no error came.
        content.replace(from, to);
        return historyFailure(content);
    };
    // The first three contents replace the whole file: no JSON, an array where an object belongs,
    // and a number beyond the range of a double (about 1.8e308). The others change one spot of the
    // valid batch. The device 5000000000 is more than 32 bits hold (at most 4294967295), and
    // createdAt is taken out together with its comma, so that the rest still parses and only the
    // field is absent.
    return QList<CoreFailure>{} << historyFailure("not json") << historyFailure("[]") << historyFailure("{\"moved\": 1e999}")
             << broken(R"("id":"DF36039A-1DDE-44F4-A2BB-8338FF7D667E")", R"("id":5)")
             << broken(R"("id":"DF36039A-1DDE-44F4-A2BB-8338FF7D667E")", R"("id":"nope")")
             << broken(R"("root":"file:///tmp/d")", R"("root":"http://example.org/")")
             << broken(R"("device":-5768,"inode":11542446)", R"("device":5000000000,"inode":11542446)")
             << broken(R"("inode":11542446)", R"("inode":1.5)")
             << broken(R"("createdAt":819092490.5,)", "")
             << broken(R"("name":"a.txt")", R"("name":null)")
             << broken(R"("isRestored":false)", R"("isRestored":"no")")
             << broken(R"("items":[)", R"("items":{"a":[)")
             << broken(R"("identity":{"device":-5768,"inode":11542446)", R"("identity":[{"device":-5768,"inode":11542446)")
             << broken(R"("createdAt":819092490.5)", R"("createdAt":"yesterday")");
}

} // namespace

// Runs the tests under a QCoreApplication, which installing a translator needs, and without a
// display. The moc output is included after it because the class with Q_OBJECT is defined in a
// source file, not in a header.
QTEST_GUILESS_MAIN(TranslationTest)
#include "TranslationTest.moc"
