#pragma once

// Text written into systemd unit files so that systemd reads back exactly what
// was meant, whatever a folder is called: unit names escaped as
// "systemd-escape --path" does, command arguments quoted by the rules of
// systemd.service(5), and values only this program reads escaped so that no
// character can end a line, continue it or start another setting.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::UnitText {

// Why a path cannot be written into a unit file, as a problem detail: a unit
// file is UTF-8 text ("not-utf8"), and systemd runs no program whose path
// holds a control character, a quote or a backslash ("special-character").
// Nothing when it can.
std::optional<std::string> folderRefusal(const std::filesystem::path& folder);
std::optional<std::string> programRefusal(const std::filesystem::path& program);

// An absolute, normal path as "systemd-escape --path" writes it:
// "/home/a/My Files" is "home-a-My\x20Files", the root folder "-".
std::string escapedPath(const std::filesystem::path& path);

// One argument of ExecStart=, double-quoted: a quote and a backslash are
// escaped, a control character written as a C escape, "%" doubled so that it
// names no specifier and "$" doubled so that it names no variable. The text
// must be UTF-8.
std::string commandArgument(std::string_view text);
// The program of ExecStart=, quoted the same way but for "$": systemd puts
// variables into the arguments only, never into the program's path.
std::string commandProgram(std::string_view path);

// The words of an ExecStart= command line, as systemd reads them: split at
// blanks, each bare or quoted ("…" or '…'), with C escapes, "%%" for "%" and,
// outside the program, "$$" for "$". Nothing where the line holds what only a
// running systemd could resolve (a specifier, a variable) or is not a plain
// command (a prefix such as "-" or "@", an unclosed quote, a bad escape).
std::optional<std::vector<std::string>> commandWords(std::string_view line);

// A value of an X-Verandel- setting: every byte that could end the line, start
// a comment, continue the line or be trimmed away (controls, spaces, "%", "\",
// quotes, "#", ";") written as %XX. `settingFrom` reads it back; nothing when
// it holds a "%" that starts no %XX.
std::string settingValue(std::string_view bytes);
std::optional<std::string> settingFrom(std::string_view value);

// A text for Description=, which systemd shows as it is after taking "%" for
// specifiers: "%" doubled, a control character or a backslash shown as "?".
std::string description(std::string_view text);

} // namespace verandel::UnitText
