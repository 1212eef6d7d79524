#pragma once

// A line of the person's settings files (the keep list, the categories) as it
// is read. Blanks (spaces and tabs) at either end say nothing, and a "#" at the
// start or after a blank starts a comment that runs to the end of the line, so
// "*.kdbx  # my passwords" is "*.kdbx". "\" takes the next character as it is,
// as in the patterns themselves: "\ " is a space of the name and "\#" a "#".

#include <string_view>

namespace verandel {

// The line without the blanks at either end; a blank after "\" stays.
std::string_view withoutBlanksAtEnds(std::string_view line);

// What the line says: without the blanks at either end and without its
// comment. Empty for a blank line or a comment.
std::string_view patternOfLine(std::string_view line);

} // namespace verandel
