#pragma once

// A watch's proposal (--propose): what a settled burst could tidy, offered in
// a desktop notification in the place of the offer before. Its "整理" hands
// the entries back to be moved; its "查看" opens the window on the folder
// with the plan shown. Nothing moves here.

#include "SameNameOptions.hpp"
#include "Terminal.hpp"

#include "FreedesktopNotifications.hpp"

#include <verandel/Organizer.hpp>

#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace verandel::CommandLine {

// The entries of one offer, as the burst's scan had them, and the choices
// for its conflicts.
struct Offer {
    OrganizationPreview plan;
    std::set<std::string> names;
    SameNameChoices choices;
};

class WatchProposal : public QObject {
    Q_OBJECT

public:
    // `tidy` moves the entries of an offer taken with "整理".
    WatchProposal(const Output& out, std::filesystem::path folder, std::function<void(const Offer&)> tidy);
    ~WatchProposal() override;

    // Offers `offer`, or withdraws the offer before when it names nothing.
    void propose(Offer offer);
    void withdraw();

private slots:
    void invoked(uint id, const QString& action);
    void closed(uint id, uint reason);

private:
    struct Shown {
        uint id = 0;
        Offer offer;
    };

    Desktop::FreedesktopNotifications& notifications();
    void showPlan() const;

    const Output& out_;
    std::filesystem::path folder_;
    std::function<void(const Offer&)> tidy_;
    std::optional<Desktop::FreedesktopNotifications> notifications_;
    std::optional<Shown> shown_;
};

} // namespace verandel::CommandLine
