#pragma once

// Text for a terminal: what a name looks like when printed, and how wide it is.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::TerminalText {

// The text with every character that could move the cursor, change the
// terminal's state or reorder the line (control characters, escape, bidi
// controls and other invisible format characters) written as a visible escape,
// and the backslash doubled so that escapes stay unambiguous.
QString escaped(const QString& text);
// The same for a name or argument given as UTF-8 bytes.
QString escaped(const std::string& text);

// Columns the text takes on a terminal: East Asian wide and fullwidth
// characters take two, combining marks none.
int displayWidth(const QString& text);

// The columns UTF-8 text takes when escaped() leaves it as it is, worked out
// from its bytes; nothing when escaped() would change it (a character to
// escape, or bytes that are no UTF-8). A long listing asks this of every name.
std::optional<int> plainWidth(std::string_view utf8);

// The text followed by spaces up to `width` columns.
QString padded(const QString& text, int width);

// The text cut to at most `width` columns by taking characters out of its
// middle, where "…" stands for them; a text that fits is returned as it is.
QString shortenedInMiddle(const QString& text, int width);

// The width lines should keep to: the terminal's on a terminal, else COLUMNS
// when that is set, else 80.
int lineWidth();

// Rows of cells laid out in columns, each as wide as its widest cell, two
// spaces apart; the last column is never padded. Cells are printed as given:
// escape them first. With a `width`, the cells of `shrinking` are shortened
// in the middle as far as needed (down to 8 columns) for the columns of the
// first row to fit it; a note that some rows have after those may run on.
QStringList columns(const std::vector<QStringList>& rows);
QStringList columns(std::vector<QStringList> rows, int width, int shrinking);

} // namespace verandel::TerminalText
