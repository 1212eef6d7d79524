#pragma once

// Names as a person should see them wherever a line of text shows them (a
// terminal, a notification): every character that could move the cursor,
// change the line's state or reorder it written as a visible escape.

#include <QString>

namespace verandel::VisibleText {

// Bidi marks, embeddings, overrides and isolates, zero-width characters and
// the byte order mark: invisible, yet they change how a line reads.
bool isFormatControl(char32_t c);

// The text with control characters (newlines included), escape, bidi
// controls and other invisible format characters written as "\n", "\e",
// "\x07", "\u{202E}", and the backslash doubled so that escapes stay
// unambiguous. What comes out is one line.
QString escaped(const QString& text);

} // namespace verandel::VisibleText
