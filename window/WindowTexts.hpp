#pragma once

// The texts that the window shares with the command line, for QML, which
// reaches them as the singleton `Texts`. Each is defined once, in Wording.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace verandel {

class WindowTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Texts)
    QML_SINGLETON

    Q_PROPERTY(QString applicationName READ applicationName CONSTANT)
    Q_PROPERTY(QString conflict READ conflict CONSTANT)
    Q_PROPERTY(QStringList kindCategories READ kindCategories CONSTANT)

public:
    explicit WindowTexts(QObject* parent = nullptr) : QObject(parent) {}

    QString applicationName() const;
    // The note on an entry that stays because its category folder holds its name.
    QString conflict() const;
    // Every kind of file's category as the table shows it in this language:
    // what the category column must be wide enough for.
    QStringList kindCategories() const;

    Q_INVOKABLE QString moveQuestion(int count) const;
    Q_INVOKABLE QString moveDetail() const;
    Q_INVOKABLE QString undoQuestion() const;
    Q_INVOKABLE QString undoDetail(int count) const;
};

} // namespace verandel
