#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace verandel {

// The keep list as the window shows it: its patterns, the file they are in,
// and what is wrong with the file, if anything, each wrong line of which can be
// taken off. Reading and writing a few lines of text is quick, so both happen
// on the main thread.
class KeepListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns its keep list.")

    Q_PROPERTY(QStringList patterns READ patterns NOTIFY changed)
    // Each a map of "line" (from 1; 0 when the file could not be read at all)
    // and "text", the problem in words with the file and the line.
    Q_PROPERTY(QVariantList problems READ problems NOTIFY changed)
    Q_PROPERTY(QString fileText READ fileText CONSTANT)

public:
    explicit KeepListState(QObject* parent = nullptr);

    QStringList patterns() const { return patterns_; }
    // The problems of the file; none when the list can be used.
    QVariantList problems() const { return problems_; }
    // Where the list is, "~" for home.
    QString fileText() const;

    // Reads the file again.
    Q_INVOKABLE void reload();
    // Adds the exact name; returns why not, or an empty text when it is on the list.
    QString keepName(const std::string& name);
    // Puts a pattern the person wrote on the list, blanks at either end
    // dropped; returns why not, or an empty text once it is on the list.
    QString add(const QString& pattern);
    // Takes a pattern off the list; returns why not, or an empty text.
    Q_INVOKABLE QString remove(const QString& pattern);
    // Takes line `line` off the file, whatever it holds; returns why not, or an empty text.
    QString removeLine(int line);

signals:
    void changed();

private:
    QStringList patterns_;
    QVariantList problems_;
};

} // namespace verandel
