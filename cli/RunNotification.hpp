#pragma once

// What an unattended apply did, told on the desktop. Where GNOME Shell's
// org.gtk.Notifications runs and the program can be started by the bus, the
// notification's "撤销" and "查看" are the program's own actions: the shell
// starts the program to answer them, so they work for as long as the
// notification is shown, and the run does not wait. Otherwise the freedesktop
// service (org.freedesktop.Notifications) shows it: where that offers actions,
// the run waits for an answer until the notification is closed, for at most
// `answerWait`, without holding the journal lock, and withdraws the
// notification when it stops waiting, so that no button is left that nobody
// answers; a service that leaves the bus ends the wait at once, and nothing is
// withdrawn from it. Without actions, the body says the command that undoes
// the batch.
// Without a session bus or a service nothing is sent, and the caller is told why.

#include <verandel/Organizer.hpp>

#include <QString>

#include <chrono>
#include <filesystem>
#include <optional>

namespace verandel::CommandLine::RunNotification {

inline constexpr std::chrono::minutes answerWait{15};

// Whether the notification reached the desktop's notification service.
enum class Delivery {
    sent,
    notNeeded, // nothing moved and nothing was left
    noSessionBus,
    noService, // no notification service on the session bus
    refused,   // the service answered the notification with an error
};

// Why a notification did not reach the desktop, in the user's language;
// nothing when it did, or when none was needed.
std::optional<QString> undelivered(Delivery delivery);

struct Told {
    Delivery delivery = Delivery::notNeeded;
    // What the notification's "撤销" did, when it was chosen while the run waited.
    std::optional<OrganizationResult> undone{};
};

// After an apply of `folder`: nothing when it moved nothing and left nothing.
Told afterApply(const Organizer& organizer, const std::filesystem::path& folder, const OrganizationResult& result);

// After an apply of `folder` that failed with `message`.
Delivery afterFailure(const std::filesystem::path& folder, const QString& message);

} // namespace verandel::CommandLine::RunNotification
