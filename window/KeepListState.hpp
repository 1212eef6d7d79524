#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace verandel {

class PreviewState;
class WorkRunner;

// The keep list as the window shows it: its patterns, the file they are in,
// and what is wrong with the file, if anything, each wrong line of which can be
// taken off. Reading and writing a few lines of text is quick, so both happen
// on the main thread; a change scans the preview's plan again.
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
    // Changes wait for the runner's work; each scans `preview`'s plan again.
    KeepListState(WorkRunner* runner, PreviewState* preview, QObject* parent = nullptr);

    QStringList patterns() const { return patterns_; }
    // The problems of the file; none when the list can be used.
    QVariantList problems() const { return problems_; }
    // Where the list is, "~" for home.
    QString fileText() const;

    // Reads the file again.
    Q_INVOKABLE void reload();

    // "始终保留": puts the plan's focused entry's exact name on the list and
    // scans again, so that it leaves the plan; the other entries keep the
    // ticks the person left them with. The keyboard keeps its place: the entry
    // that takes the kept one's row is focused at once, and stays so.
    Q_INVOKABLE void keepFocused();
    // Takes a pattern off the list, and scans again when a plan is on view,
    // the entries already in it keeping their ticks.
    Q_INVOKABLE void remove(const QString& pattern);
    // Takes a line the list cannot be read with off it, and scans again when
    // a plan is on view.
    Q_INVOKABLE void removeLine(int line);
    // Puts a pattern the person wrote on the list, blanks at either end
    // dropped, and scans again when a plan is on view, the entries left in it
    // keeping their ticks. Returns why not, in words, or an empty text once
    // the list has it.
    Q_INVOKABLE QString add(const QString& pattern);

    // The file's changes alone. Each returns why not, or an empty text once
    // the file has it. Adds the exact name.
    QString writeName(const std::string& name);
    QString writeRemoval(const QString& pattern);
    QString writePattern(const QString& pattern);
    // Takes line `line` off the file, whatever it holds.
    QString writeLineRemoval(int line);

signals:
    void changed();

private:
    // After a change of the file: its refusal in the banner, else the notice,
    // with a scan again when a plan is on view.
    void scanAgainThen(const QString& refusal, const QString& notice);

    WorkRunner* runner_;
    PreviewState* preview_;
    QStringList patterns_;
    QVariantList problems_;
};

} // namespace verandel
