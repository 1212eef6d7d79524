#pragma once

// What an unattended apply did, told on the desktop: one notification through
// the freedesktop notification service (org.freedesktop.Notifications on the
// session bus). Where the service offers actions, it carries "撤销" (undo that
// batch, then the notification is replaced by the outcome) and "查看" (the
// window on the history page, that batch selected), and the run waits for an
// answer until the notification is closed, for at most `answerWait`; the
// journal lock is not held meanwhile. Without actions, the body says the
// command that undoes the batch. Without a session bus or a service nothing is
// sent and nothing is said.

#include <verandel/Organizer.hpp>

#include <QString>

#include <chrono>
#include <filesystem>

namespace verandel::CommandLine::RunNotification {

inline constexpr std::chrono::minutes answerWait{15};

// After an apply of `folder`: nothing when it moved nothing and left nothing.
void afterApply(const Organizer& organizer, const std::filesystem::path& folder, const OrganizationResult& result);

// After an apply of `folder` that failed with `message`.
void afterFailure(const std::filesystem::path& folder, const QString& message);

} // namespace verandel::CommandLine::RunNotification
