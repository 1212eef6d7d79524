#pragma once

// What one start of the program is to do, read from its arguments once: run a
// command, open the window (on a folder, or on one batch of the history), or
// refuse with a message. The executable's main follows it.

#include <QString>
#include <QUrl>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::CommandLine {

// The window's own option, which a notification's "查看" passes:
// "verandel --show-batch ID" opens the history page with that batch selected.
inline constexpr std::string_view showBatchOption = "--show-batch";

struct Launch {
    enum class Action { command, window, refusal };
    Action action = Action::window;
    // command: the arguments after the program's name, as given.
    std::vector<std::string> arguments;
    // window: the folder to open and scan at once, or the batch to select;
    // refusal: the place that cannot be opened.
    std::optional<QUrl> folder;
    std::optional<QString> batch;
    // window: started by the session bus (D-Bus activation) to answer a
    // request; the window opens only when one asks for it.
    bool startedByTheBus = false;

    // Why the window cannot open, in the user's language: composed when
    // asked, once the translation is installed.
    QString refusal() const;
};

// No argument: the window. "verandel FOLDER" (a path, "~/…" or a URL, as a
// file manager's "open with" passes it): the window on that folder, or a
// refusal where it is no local folder. "verandel --show-batch ID": the window
// on that batch. "verandel --gapplication-service", as the bus starts it: the
// window's process, waiting for requests. Anything else, a single word that names no folder included,
// is a command, which says what is wrong with it.
Launch launch(int argc, char* argv[]);

} // namespace verandel::CommandLine
