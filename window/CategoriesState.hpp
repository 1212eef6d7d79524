#pragma once

#include <verandel/CustomCategories.hpp>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace verandel {

class PreviewState;
class WorkRunner;

// The person's categories as the window shows them: each category with its
// patterns, the file they are in, and each wrong line of the file, which can
// be taken off. Like the keep list, the file is a few lines of text, read and
// written on the main thread; a change scans the preview's plan again (the
// actions are in CategoriesActions.cpp).
class CategoriesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns the person's categories.")

    // Each a map of "name" (text) and "patterns" (a list of texts), in the file's order.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    // The categories' names, in order.
    Q_PROPERTY(QStringList names READ names NOTIFY changed)
    // Each a map of "line" (from 1; 0 when the file could not be read at all)
    // and "text", the problem in words with the file and the line.
    Q_PROPERTY(QVariantList problems READ problems NOTIFY changed)
    Q_PROPERTY(QString fileText READ fileText CONSTANT)

public:
    // Changes wait for the runner's work; each scans `preview`'s plan again.
    CategoriesState(WorkRunner* runner, PreviewState* preview, QObject* parent = nullptr);

    QVariantList categories() const;
    QStringList names() const;
    QVariantList problems() const { return problems_; }
    // Where the file is, "~" for home.
    QString fileText() const;

    // Reads the file again.
    Q_INVOKABLE void reload();

    // The patterns of a text with one pattern per line, without the blanks at
    // either end that a line of the file would lose; blank lines say nothing.
    static QStringList patternsOf(const QString& text);

    // The person's categories, changed from the window. Each returns why not,
    // in words, or an empty text once the file has the change; a change scans
    // again when a plan is on view, every entry that keeps its category
    // keeping its tick. `patterns` holds one pattern per line.
    Q_INVOKABLE QString add(const QString& name, const QString& patterns);
    Q_INVOKABLE QString edit(const QString& name, const QString& patterns);
    Q_INVOKABLE QString remove(const QString& name);
    // Takes a line the file cannot be read with off it.
    Q_INVOKABLE QString removeLine(int line);
    // "以后把 .EXT 文件放进…": adds "*.EXT", the preview's focused entry's
    // extension, to category `name`, made when it is not there yet.
    Q_INVOKABLE QString placeFocusedExtension(const QString& name);

    // The file's changes alone, which scan nothing. Each returns why not, in
    // words, or an empty text once the file has the change.
    // Adds the patterns to category `name`, made when it is not there yet.
    QString writeAddition(const QString& name, const QStringList& patterns);
    // Gives category `name` exactly `patterns`: those it lacks are added,
    // those no longer wanted taken off; it keeps at least one.
    QString writePatterns(const QString& name, const QStringList& patterns);
    // Takes category `name` off, its patterns with it.
    QString writeRemoval(const QString& name);
    // Takes line `line` off the file, whatever it holds.
    QString writeLineRemoval(int line);

signals:
    void changed();

private:
    const CustomCategory* find(const QString& name) const;
    // After a change of the file: `refusal` when there is one, else the
    // notice, with a scan when a plan is on view.
    QString scanAgainThen(const QString& refusal, const QString& notice);

    WorkRunner* runner_;
    PreviewState* preview_;
    CustomCategories categories_;
    QVariantList problems_;
};

} // namespace verandel
