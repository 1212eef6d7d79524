#pragma once

// What an unattended apply did, told on the desktop: one notification through
// the freedesktop notification service (org.freedesktop.Notifications on the
// session bus). Where the service offers actions, it carries "撤销" (undo that
// batch, then the notification is replaced by the outcome) and "查看" (the
// window on the history page, that batch selected), and the run waits for an
// answer until the notification is closed, for at most `answerWait`; the
// journal lock is not held meanwhile. Without actions, the body says the
// command that undoes the batch. Without a session bus or a service nothing is
// sent, and the caller is told why.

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
    noService, // no org.freedesktop.Notifications on the session bus
    refused,   // the service answered the notification with an error
};

// Why a notification did not reach the desktop, in the user's language;
// nothing when it did, or when none was needed.
std::optional<QString> undelivered(Delivery delivery);

// After an apply of `folder`: nothing when it moved nothing and left nothing.
Delivery afterApply(const Organizer& organizer, const std::filesystem::path& folder, const OrganizationResult& result);

// After an apply of `folder` that failed with `message`.
Delivery afterFailure(const std::filesystem::path& folder, const QString& message);

} // namespace verandel::CommandLine::RunNotification
