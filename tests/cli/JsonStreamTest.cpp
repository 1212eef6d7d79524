// The --json writer against QJsonDocument: each string, number and layout it
// writes must be the bytes QJsonDocument::toJson(Indented) gives for the same
// document, in small pieces and through many flushes of its buffer.

#include "JsonStream.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

using verandel::CommandLine::JsonStream;

namespace {

// What `write` puts on a real stream, read back.
QByteArray streamed(const std::function<void(JsonStream&)>& write)
{
    // open_memstream keeps data and size current only after a flush or a close, and the buffer it
    // allocates belongs to the caller.
    char* data = nullptr;
    std::size_t size = 0;
    FILE* file = open_memstream(&data, &size);
    {
        // The inner scope ends the writer before fclose, so that whatever it still buffers can go
        // to a FILE that is open.
        JsonStream out(file);
        write(out);
    }
    std::fclose(file);
    // Copies exactly size bytes, NULs included, so the buffer can be freed straight after.
    QByteArray bytes(data, static_cast<qsizetype>(size));
    std::free(data);
    return bytes;
}

// QJsonObject keeps its members sorted by key, whatever order they were given in. A test that
// writes keys by hand must therefore write them in that order to match.
QByteArray qtWrites(const QJsonObject& document)
{
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// {"s": value}, by the writer.
QByteArray oneMember(const std::function<void(JsonStream&)>& value)
{
    // The callback must write exactly one value, since a key has just been written and the object
    // closes right after it.
    return streamed([&](JsonStream& out) {
        out.beginObject();
        out.key("s");
        value(out);
        out.endObject();
    });
}

} // namespace

// Qt Test runs each private slot as a test, and fills its rows first from the slot of the same
// name ending in _data. A Q_OBJECT class defined in a .cpp needs the .moc include at the end of
// the file to link.
class JsonStreamTest : public QObject {
    Q_OBJECT

private slots:
    // Text given as UTF-16: Qt's escapes for quotes, backslashes and control
    // characters, raw UTF-8 for the rest, and half a surrogate pair escaped.
    void strings_data()
    {
        // The column's name and type must match the QFETCH in the test that reads it.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QStringLiteral("report.pdf");
        QTest::newRow("quote and backslash") << QStringLiteral("say \"hi\" \\ C:\\path / slash");
        QTest::newRow("named escapes") << QStringLiteral("a\bb\fc\nd\re\tf");
        // The space after \x7f matters: a hex escape takes every hex digit that follows, so
        // "\x7fe" would be read as one larger number.
        QTest::newRow("terminal bytes") << QStringLiteral("ctl\x01\x1b[31m\x7f end");
        // arg() puts the NUL in place of %1, which gives three characters with the NUL in the
        // middle. A writer that stopped at NUL would lose the b.
        QTest::newRow("nul") << QString(QStringLiteral("a%1b")).arg(QChar(0));
        QTest::newRow("bidi") << QStringLiteral("invoice\u202Efdp.exe");
        QTest::newRow("latin and CJK") << QStringLiteral("café 年度报告 ｆｕｌｌ");
        QTest::newRow("emoji") << QStringLiteral("smile 😀 family 👨‍👩‍👧");
        // The two ends of the surrogate range: U+10FFFF is DBFF DFFF in UTF-16 and U+10000 is D800
        // DC00. Each pair must join into one four-byte UTF-8 sequence.
        QTest::newRow("last of the planes") << QString::fromUcs4(U"\U0010FFFF\U00010000");
        QTest::newRow("noncharacters") << QString::fromUcs4(U"\uFFFE\uFFFF\uFDD0\uFEFF");
        QTest::newRow("replacement") << QStringLiteral("\uFFFD");
        // The high half is the last unit, so only the string's length tells that no partner
        // follows.
        QTest::newRow("lone high at the end") << QStringLiteral("x") + QChar(0xD83D);
        // The unit after the high half is no low half, so it must still be written as a character
        // of its own.
        QTest::newRow("lone high before text") << QString(QChar(0xD800)) + QStringLiteral("a");
        QTest::newRow("lone low") << QStringLiteral("b") + QChar(0xDC00) + QStringLiteral("c");
        // Both halves are there but low comes before high, so they form no pair and each is
        // escaped alone.
        QTest::newRow("pair the wrong way round") << QString(QChar(0xDE00)) + QChar(0xD83D);
        QString everyControl;
        for (char16_t c = 0; c < 0x20; ++c)
            everyControl += QChar(c);
        QTest::newRow("every control character") << everyControl;
    }

    void strings()
    {
        QFETCH(QString, text);
        QCOMPARE(oneMember([&](JsonStream& out) { out.string(text); }), qtWrites({{QStringLiteral("s"), text}}));
    }

    // Text given as UTF-8 bytes, which may be no UTF-8: the same as the
    // QString that QString::fromStdString reads from them.
    void utf8_data()
    {
        // Bytes and not a QString, because a QString could not carry the malformed sequences
        // below.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("ascii") << QByteArray("notes.txt");
        QTest::newRow("escapes") << QByteArray("line\nbreak \"q\" back\\slash \x01\x1f\x7f");
        QTest::newRow("CJK") << QByteArray("发票-2026-11.pdf");
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80.png");
        // The literal is split because b is a hex digit: "\xAEb" would be one escape.
        QTest::newRow("bidi") << QByteArray("a\xE2\x80\xAE" "b");
        QTest::newRow("byte 0xff") << QByteArray("bad\xFF\xFE.txt");
        QTest::newRow("lone continuation") << QByteArray("x\x80y");
        // C0 AF would decode to 0x2F, a slash, which fits in one byte. The long form is invalid
        // and must come out as replacement characters, as many as Qt gives, and not as a slash.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF");
        QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF");
        QTest::newRow("overlong four") << QByteArray("\xF0\x80\x80\xAF");
        // ED A0 80 would decode to U+D800. In UTF-8 input a surrogate is malformed and is
        // replaced, while the same unit in a QString is escaped.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80z");
        // F4 90 80 80 would decode to 0x110000, the first value past the last code point.
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("five bytes") << QByteArray("\xF8\x88\x80\x80\x80");
        // E5 opens a three-byte sequence but only two bytes are there, so the decoder must check
        // the length before it looks for the third.
        QTest::newRow("cut short") << QByteArray("\xE5\xB9");
        // The fourth byte is missing and a space stands in its place. The space and the text after
        // it must survive.
        QTest::newRow("cut short before text") << QByteArray("\xF0\x9F\x98 ok");
        QTest::newRow("noncharacters") << QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90");
        // QString drops a byte order mark at the very start, so the expected text is just "name".
        // The next row has the same three bytes further in, where they are kept as U+FEFF.
        QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBFname");
        QTest::newRow("byte order mark inside") << QByteArray("na\xEF\xBB\xBFme");
        // The explicit length is needed, as the constructor would otherwise stop at the NUL and
        // keep only "a".
        QTest::newRow("nul") << QByteArray("a\0b", 3);
    }

    void utf8()
    {
        QFETCH(QByteArray, text);
        const std::string bytes = text.toStdString();
        QCOMPARE(oneMember([&](JsonStream& out) { out.utf8(bytes); }),
                 qtWrites({{QStringLiteral("s"), QString::fromStdString(bytes)}}));
    }

    // A number given as a double prints as QJsonValue(double) does: a whole
    // one within 2^53 as an integer, others in the shortest form, and what is
    // not finite as null.
    void numbers_data()
    {
        QTest::addColumn<double>("number");
        // Above 2^53 neighbouring doubles are 2 apart, so 2^53 + 2 is the first whole number past
        // the limit that a double can hold.
        const double exactLimit = 9007199254740992.0; // 2^53
        // 2^63 is one more than the largest qint64 while minus 2^63 still fits, so the two rows
        // differ in whether a conversion to an integer is possible.
        const std::pair<const char*, double> cases[] = {
            {"zero", 0.0},
            {"minus zero", -0.0},
            {"seven", 7},
            {"a million", 1e6},
            {"five billion", 5e9},
            {"a large size", 1234567890123.0},
            {"a time", 1715342400},
            {"a time with nanoseconds", 1.7e9 + 0.123456789},
            {"a time with a half", 1715342400.5},
            {"2^52", 4503599627370496.0},
            {"5e15", 5e15},
            {"2^53", exactLimit},
            {"2^53 + 2", exactLimit + 2},
            {"minus 2^53", -exactLimit},
            {"minus 2^53 - 2", -exactLimit - 2},
            {"1e16", 1e16},
            {"1e17", 1e17},
            {"digits past 2^53", 123456789012345678.0},
            {"2^63", 9223372036854775808.0},
            {"minus 2^63", -9223372036854775808.0},
            {"1e21", 1e21},
            {"tenth", 0.1},
            {"small", 1e-7},
            {"smallest", 5e-324},
            {"largest", DBL_MAX},
            {"most negative", -DBL_MAX},
            {"negative fraction", -2.5},
            {"infinity", std::numeric_limits<double>::infinity()},
            {"minus infinity", -std::numeric_limits<double>::infinity()},
            {"nan", std::numeric_limits<double>::quiet_NaN()},
        };
        for (const auto& [name, number] : cases)
            QTest::newRow(name) << number;
        // Arbitrary doubles, whole numbers of every size and times with
        // fractions, the same each run.
        std::mt19937_64 random(20240510);
        for (int i = 0; i < 200; ++i) {
            const uint64_t bits = random();
            double any;
            // Copying the bits gives any double there is, with very small ones, infinities and
            // NaNs among them.
            std::memcpy(&any, &bits, sizeof any);
            QTest::addRow("bits %d", i) << any;
            // The shift leaves 53 bits, which a double holds exactly. The power of two runs from
            // -20 to 59, so the lower ones can leave a fraction and the higher ones go far past
            // 2^63.
            QTest::addRow("whole %d", i) << std::ldexp(double(random() >> 11), int(random() % 80) - 20);
            QTest::addRow("time %d", i) << 1.7e9 + double(random() % 1000000000) / 1e9;
        }
    }

    void numbers()
    {
        QFETCH(double, number);
        QCOMPARE(oneMember([&](JsonStream& out) { out.number(number); }), qtWrites({{QStringLiteral("s"), number}}));
        // A value read back from a QJsonObject prints the same.
        const QJsonObject held{{QStringLiteral("s"), number}};
        QCOMPARE(oneMember([&](JsonStream& out) { out.value(held.value(QStringLiteral("s"))); }), qtWrites(held));
    }

    void integers_data()
    {
        QTest::addColumn<qint64>("number");
        // 9007199254740993 is 2^53 + 1, which no double holds: sent through a double it would
        // become 9007199254740992. The limits of qint64 check the sign and the full count of
        // digits.
        for (const qint64 number : {qint64(0), qint64(-1), qint64(1), qint64(INT_MAX), qint64(INT_MIN),
                                    qint64(9007199254740993), std::numeric_limits<qint64>::max(),
                                    std::numeric_limits<qint64>::min()})
            QTest::addRow("%lld", static_cast<long long>(number)) << number;
    }

    void integers()
    {
        QFETCH(qint64, number);
        const QJsonObject held{{QStringLiteral("s"), number}};
        QCOMPARE(oneMember([&](JsonStream& out) { out.integer(number); }), qtWrites(held));
        QCOMPARE(oneMember([&](JsonStream& out) { out.value(held.value(QStringLiteral("s"))); }), qtWrites(held));
    }

    // Nesting, commas and indentation, empty containers at every depth, and
    // every kind of value held in a QJsonObject.
    void layout()
    {
        const QJsonObject inner{{QStringLiteral("empty array"), QJsonArray()},
                                {QStringLiteral("empty object"), QJsonObject()},
                                {QStringLiteral("list"), QJsonArray{1, 2.5, QStringLiteral("x"), true, false, QJsonValue(),
                                                                    QJsonArray{}, QJsonObject{}, QJsonArray{QJsonArray{7}}}}};
        // The members are listed out of order on purpose of the comparison: the object sorts them
        // by code unit, so "Z upper" comes before "a". The last key checks that keys are escaped
        // as strings are.
        const QJsonObject document{{QStringLiteral("version"), 1},
                                   {QStringLiteral("a"), inner},
                                   {QStringLiteral("Z upper"), QStringLiteral("sorted before lower")},
                                   {QStringLiteral("b"), QJsonArray{inner, inner}},
                                   {QStringLiteral("null"), QJsonValue()},
                                   {QStringLiteral("key \"with\" escapes\n"), 0}};
        QCOMPARE(streamed([&](JsonStream& out) { out.object(document); }), qtWrites(document));
        QCOMPARE(streamed([](JsonStream& out) { out.object(QJsonObject()); }), qtWrites(QJsonObject()));
        // Written by hand, key by key.
        const QByteArray byHand = streamed([](JsonStream& out) {
            // The caller only pairs begin with end and gives a key before each object member.
            // Commas, line breaks and indentation are left to the writer. The keys are in sorted
            // order, "array" before "object" and "n" before "t", to match Qt.
            out.beginObject();
            out.key("array");
            out.beginArray();
            out.beginObject();
            out.endObject();
            out.beginArray();
            out.endArray();
            out.utf8("x");
            out.endArray();
            out.key("object");
            out.beginObject();
            out.key("n");
            out.null();
            out.key("t");
            out.boolean(true);
            out.endObject();
            out.endObject();
        });
        QCOMPARE(byHand, qtWrites({{QStringLiteral("array"), QJsonArray{QJsonObject(), QJsonArray(), QStringLiteral("x")}},
                                   {QStringLiteral("object"), QJsonObject{{QStringLiteral("n"), QJsonValue()},
                                                                          {QStringLiteral("t"), true}}}}));
    }

    // A document's streamed members take their key's place among the others:
    // first, between, last, and in place of a member of the same key.
    void streamedMembers()
    {
        const QJsonObject members{{QStringLiteral("command"), QStringLiteral("preview")},
                                  {QStringLiteral("groups"), 2},
                                  {QStringLiteral("items"), QStringLiteral("replaced")},
                                  {QStringLiteral("version"), 1}};
        const auto list = [](int count) {
            // count is captured by value, since the returned callback runs after this call has
            // ended.
            return [count](JsonStream& out) {
                out.beginArray();
                for (int i = 0; i < count; ++i)
                    out.object(QJsonObject{{QStringLiteral("i"), i}});
                out.endArray();
            };
        };
        // Given out of key order, so object() has to place them. The result runs abc, command,
        // groups, groupsAfter, items, version, zeta, with the streamed list of three in place of
        // the string "replaced".
        const std::vector<JsonStream::Member> streamedLists{{QStringLiteral("zeta"), list(2)},
                                                            {QStringLiteral("items"), list(3)},
                                                            {QStringLiteral("abc"), list(0)},
                                                            {QStringLiteral("groupsAfter"), list(1)}};
        QJsonObject expected = members;
        const auto array = [](int count) {
            QJsonArray elements;
            for (int i = 0; i < count; ++i)
                elements.append(QJsonObject{{QStringLiteral("i"), i}});
            return elements;
        };
        expected.insert(QStringLiteral("zeta"), array(2));
        // insert() overwrites the value under an existing key, which is the rule the streamed
        // "items" has to follow.
        expected.insert(QStringLiteral("items"), array(3));
        expected.insert(QStringLiteral("abc"), array(0));
        expected.insert(QStringLiteral("groupsAfter"), array(1));
        QCOMPARE(streamed([&](JsonStream& out) { out.object(members, streamedLists); }), qtWrites(expected));

        // JsonStream::document flushes the whole document to its file.
        char* data = nullptr;
        std::size_t size = 0;
        FILE* file = open_memstream(&data, &size);
        JsonStream::document(file, members, streamedLists);
        // Read before fclose on purpose: data and size are up to date here only if document() has
        // flushed the FILE itself.
        QCOMPARE(QByteArray(data, static_cast<qsizetype>(size)), qtWrites(expected));
        std::fclose(file);
        std::free(data);
    }

    // A document many times the buffer's size comes out whole, in order.
    void longDocument()
    {
        // Filled inside the callback by the same loop that writes, so both sides get the same
        // values. It is complete once streamed() returns.
        QJsonArray items;
        const QByteArray written = streamed([&](JsonStream& out) {
            out.beginObject();
            out.key("items");
            out.beginArray();
            for (int i = 0; i < 20000; ++i) {
                // Mixes multi-byte characters with escapes, and the growing number shifts the
                // lengths, so the buffer can fill up at many different points within an entry.
                const std::string name = "file " + std::to_string(i) + " 年度\n\"报告\".pdf";
                // Dividing by 7 gives most entries a long fraction, so numbers of many digits also
                // meet the buffer's end.
                const double modified = 1.7e9 + i / 7.0;
                out.beginObject();
                out.key("modified");
                out.number(modified);
                out.key("name");
                out.utf8(name);
                out.endObject();
                items.append(QJsonObject{{QStringLiteral("modified"), modified},
                                         {QStringLiteral("name"), QString::fromStdString(name)}});
            }
            out.endArray();
            out.endObject();
        });
        // Guards the test's own premise: the output must pass 1048576 bytes, about 53 for each of
        // the 20000 entries. If the entries were made much shorter, this would fail before the
        // comparison could pass on too little output.
        QVERIFY(written.size() > 16 * 64 * 1024);
        QCOMPARE(written, qtWrites({{QStringLiteral("items"), items}}));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(JsonStreamTest)

#include "JsonStreamTest.moc"
