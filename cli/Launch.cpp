#include "Launch.hpp"

#include "ApplicationId.hpp"
#include "CommandTable.hpp"
#include "Folders.hpp"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace verandel::CommandLine {

namespace {

bool isFolder(const QUrl& url)
{
    struct stat status{};
    return ::stat(QFile::encodeName(url.toLocalFile()).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

QString Launch::refusal() const
{
    return folder ? Folders::refusal(*folder).value_or(QString()) : QString();
}

Launch launch(int argc, char* argv[])
{
    // Names are bytes: the arguments are taken as given, before Qt sees them.
    Launch decided;
    decided.arguments.assign(argv + 1, argv + argc);
    const std::vector<std::string>& arguments = decided.arguments;
    if (arguments.empty())
        return decided;
    const std::string& first = arguments.front();
    if (arguments.size() == 1 && first == Desktop::serviceOption) {
        decided.startedByTheBus = true;
        return decided;
    }
    if (arguments.size() == 2 && first == showBatchOption) {
        decided.batch = QString::fromLatin1(arguments[1]);
        return decided;
    }
    decided.action = Launch::Action::command;
    if (arguments.size() > 1 || first.starts_with('-') || commandNamed(first) != nullptr)
        return decided;
    // One argument: a URL opens the window, or is refused where it is no local
    // folder; a path opens it where it names a folder, and is taken for a
    // mistyped command where it does not.
    const QUrl folder = Folders::fromArgument(QFile::decodeName(first.c_str()), QDir::currentPath());
    const bool url = first.starts_with("file:") || first.find("://") != std::string::npos;
    if (Folders::refusal(folder)) {
        decided.action = Launch::Action::refusal;
        decided.folder = folder;
    } else if (url || isFolder(folder)) {
        decided.action = Launch::Action::window;
        decided.folder = folder;
    }
    return decided;
}

} // namespace verandel::CommandLine
