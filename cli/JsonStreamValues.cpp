// Qt's JSON values onto the stream: a QJsonObject's members in its own key
// order, with the members that stream slotted in at their places.

#include "JsonStream.hpp"

#include <QCborValue>

#include <algorithm>

namespace verandel::CommandLine {

void JsonStream::value(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool: boolean(value.toBool()); break;
    case QJsonValue::Double: {
        // Stored as an integer or as a double, as QJsonDocument would print it.
        const QCborValue stored = QCborValue::fromJsonValue(value);
        stored.isInteger() ? integer(stored.toInteger()) : number(stored.toDouble());
        break;
    }
    case QJsonValue::String: string(value.toString()); break;
    case QJsonValue::Array: array(value.toArray()); break;
    case QJsonValue::Object: object(value.toObject()); break;
    case QJsonValue::Null:
    case QJsonValue::Undefined: null(); break;
    }
}

void JsonStream::array(const QJsonArray& array)
{
    beginArray();
    for (const QJsonValue& element : array)
        value(element);
    endArray();
}

void JsonStream::object(const QJsonObject& members)
{
    object(members, {});
}

void JsonStream::object(const QJsonObject& members, const std::vector<Member>& streamed)
{
    std::vector<const Member*> order;
    for (const Member& member : streamed)
        order.push_back(&member);
    std::sort(order.begin(), order.end(), [](const Member* a, const Member* b) { return a->key < b->key; });

    beginObject();
    auto next = order.begin();
    const auto writeStreamed = [&] {
        key((*next)->key);
        (*next)->write(*this);
        ++next;
    };
    for (auto it = members.begin(); it != members.end(); ++it) {
        const QString name = it.key();
        while (next != order.end() && (*next)->key < name)
            writeStreamed();
        if (next != order.end() && (*next)->key == name)
            continue; // written as it streams, in its place
        key(name);
        value(it.value());
    }
    while (next != order.end())
        writeStreamed();
    endObject();
}

void JsonStream::document(FILE* file, const QJsonObject& members, const std::vector<Member>& streamed)
{
    JsonStream stream(file);
    stream.object(members, streamed);
    stream.flush();
}

} // namespace verandel::CommandLine
