#pragma once

#include <verandel/CustomCategories.hpp>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace verandel {

// The person's categories as the window shows them: each category with its
// patterns, the file they are in, and each wrong line of the file, which can
// be taken off. Like the keep list, the file is a few lines of text, read and
// written on the main thread. The view rescans after every change.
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
    explicit CategoriesState(QObject* parent = nullptr);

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

    // Each returns why not, in words, or an empty text once the file has the change.
    // Adds the patterns to category `name`, made when it is not there yet.
    QString add(const QString& name, const QStringList& patterns);
    // Gives category `name` exactly `patterns`: those it lacks are added,
    // those no longer wanted taken off; it keeps at least one.
    QString edit(const QString& name, const QStringList& patterns);
    // Takes category `name` off, its patterns with it.
    QString remove(const QString& name);
    // Takes line `line` off the file, whatever it holds.
    QString removeLine(int line);

signals:
    void changed();

private:
    const CustomCategory* find(const QString& name) const;

    CustomCategories categories_;
    QVariantList problems_;
};

} // namespace verandel
