#pragma once

// One desktop notification about a batch, whichever service shows it: its
// title and body, and the buttons it offers, each one of the program's
// actions (ApplicationId.hpp) on that batch.

#include <QString>
#include <QStringList>

namespace verandel::Desktop {

struct Notice {
    QString title;
    QString body;
    QString batch;       // the id every button acts on
    QStringList actions; // undoAction, viewAction, in the order shown
};

// A button's words for one of the program's actions.
QString actionLabel(const QString& action);

} // namespace verandel::Desktop
