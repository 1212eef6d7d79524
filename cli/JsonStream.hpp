#pragma once

// A --json document written as it is produced, through a buffer of its own:
// the same bytes QJsonDocument::toJson(QJsonDocument::Indented) gives for it
// (four spaces a level, keys in QJsonObject's order, Qt's escapes and number
// forms), without the whole document ever being held in memory. The caller
// writes each object's keys in sorted order, as QJsonObject keeps them.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::CommandLine {

class JsonStream {
public:
    // A member whose value is written by `write` when its key's turn comes:
    // the big arrays of a document, never held whole.
    struct Member {
        QString key;
        std::function<void(JsonStream&)> write;
    };

    explicit JsonStream(FILE* file);
    // Flushes what is left, so nothing written is lost.
    ~JsonStream();
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next member's key, inside an object.
    void key(std::string_view ascii);
    void key(QStringView key);

    void string(QStringView text);
    // UTF-8 text; bytes that are no UTF-8 are read as QString::fromStdString
    // reads them.
    void utf8(std::string_view text);
    // As QJsonValue(double) prints: a whole number within 2^53 as an integer,
    // any other finite one in its shortest form, anything else as null.
    void number(double value);
    void integer(int64_t value);
    void boolean(bool value);
    void null();
    void value(const QJsonValue& value);
    void object(const QJsonObject& members);
    void array(const QJsonArray& array);
    // An object of `members`' keys and the `streamed` ones, each at its place
    // in key order; a streamed member replaces a member of the same key.
    void object(const QJsonObject& members, const std::vector<Member>& streamed);

    // A whole document of one object, as Output::json prints it, flushed
    // to the file at its end.
    static void document(FILE* file, const QJsonObject& members, const std::vector<Member>& streamed = {});

    // Hands the buffer to the file, and the file to the system.
    void flush();

private:
    struct Level {
        bool isObject;
        bool empty = true;
    };

    void beforeValue();
    void startMember();
    void quoted(QStringView text);
    void end(char bracket);
    void indent(std::size_t levels);
    void escapedAscii(char c);
    void put(char c) { buffer_.push_back(c); }
    void put(std::string_view bytes) { buffer_.append(bytes); }
    void spill();

    FILE* file_;
    std::string buffer_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace verandel::CommandLine
