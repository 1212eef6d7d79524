#pragma once

// The texts that the window shares with the command line, and those that more
// than one of its own parts show, for QML, which reaches them as the singleton
// `Texts`. Each is defined once: the shared ones in Wording, the window's here.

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
    Q_PROPERTY(QString chooseFolder READ chooseFolder CONSTANT)
    Q_PROPERTY(QString choose READ choose CONSTANT)
    Q_PROPERTY(QString reveal READ reveal CONSTANT)
    Q_PROPERTY(QString alwaysKeep READ alwaysKeep CONSTANT)
    Q_PROPERTY(QString alwaysKeepDescription READ alwaysKeepDescription CONSTANT)
    Q_PROPERTY(QString keepList READ keepList CONSTANT)
    Q_PROPERTY(QString myCategories READ myCategories CONSTANT)
    Q_PROPERTY(QString autoTidy READ autoTidy CONSTANT)
    Q_PROPERTY(QStringList widestBatchTimes READ widestBatchTimes CONSTANT)

public:
    explicit WindowTexts(QObject* parent = nullptr) : QObject(parent) {}

    QString applicationName() const;
    // The note on an entry that stays because its category folder holds its name.
    QString conflict() const;
    // Every kind of file's category as the table shows it in this language:
    // what the category column must be wide enough for.
    QStringList kindCategories() const;
    // A batch's time as the history writes it, at its widest in this locale
    // (two-digit month, day and hour, morning and evening): what the time
    // column must be wide enough for.
    QStringList widestBatchTimes() const;

    // The folder choosers' title and their button: the window's own sheet,
    // the platform's dialog and the desktop's chooser alike.
    static QString chooseFolder();
    static QString choose();
    // The focused entry's actions, on the action bar and in the row menu.
    static QString reveal();
    static QString alwaysKeep();
    static QString alwaysKeepDescription();
    // The keep list's sheet and the toolbar button that opens it.
    static QString keepList();
    // The person's categories' sheet and the toolbar button that opens it.
    static QString myCategories();
    // "自动整理": the schedules' sheet and the toolbar button that opens it.
    static QString autoTidy();

    // A figure as the window writes it: grouped by the locale ("20,000").
    Q_INVOKABLE QString count(qint64 count) const;

    Q_INVOKABLE QString moveQuestion(int count) const;
    Q_INVOKABLE QString moveDetailIn(const QString& folder) const;
    Q_INVOKABLE QString moveDetail() const;
    Q_INVOKABLE QString undoQuestion() const;
    Q_INVOKABLE QString undoDetail(int count) const;
};

} // namespace verandel
