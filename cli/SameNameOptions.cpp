/*
 * Turns the options for same-named entries into one choice per conflict, and carries the choices
 * through what the terminal shows, asks and reports. The comparison feeds sameNameChoices, which
 * looks at every conflict whether it is ticked or not; shownWithChoices and sameNameConfirmation
 * therefore each filter its map by the ticked names. The two outcome functions work from the
 * result of the apply instead, once as JSON and once as text.
 */
#include "SameNameOptions.hpp"

#include "SameNameText.hpp"
#include "TerminalText.hpp"

#include <QJsonArray>

namespace verandel::CommandLine {

SameContent comparedConflicts(const OrganizationPreview& plan)
{
    return compareConflicts(plan);
}

SameNameChoices sameNameChoices(const Options& options, const OrganizationPreview& plan, const SameContent& compared)
{
    SameNameChoices choices;
    if (!options.keepBoth && !options.duplicates)
        return choices;
    for (const OrganizationItem& item : plan.items) {
        if (!item.conflict)
            continue;
        const auto found = compared.find(item.name);
        // Absent means not compared, true the same content, false different. Only a name that is
        // present and false counts as different, so a conflict the comparison did not reach is
        // treated like one with equal content.
        const bool knownDifferent = found != compared.end() && !found->second;
        // With a.txt found false and b.txt absent, both options give a.txt keepBoth and b.txt
        // setAsideOrKeepBoth. With --duplicates alone, a.txt gets no choice and stays a conflict,
        // while b.txt gets setAside.
        if (options.keepBoth && options.duplicates)
            choices.emplace(item.name, knownDifferent ? SameNameChoice::keepBoth : SameNameChoice::setAsideOrKeepBoth);
        else if (options.keepBoth)
            choices.emplace(item.name, SameNameChoice::keepBoth);
        else if (!knownDifferent)
            // Not compared yet: compared at the move, and left where it is when it differs.
            choices.emplace(item.name, SameNameChoice::setAside);
    }
    return choices;
}

OrganizationPreview shownWithChoices(const OrganizationPreview& plan, const SameNameChoices& choices,
                                     const std::set<std::string>& ticked)
{
    OrganizationPreview shown = plan;
    for (OrganizationItem& item : shown.items) {
        // A conflict that has a choice but is not ticked keeps its flag, since it will not move.
        if (item.conflict && choices.contains(item.name) && ticked.contains(item.name))
            item.conflict = false;
    }
    return shown;
}

QString sameNameConfirmation(const SameNameChoices& choices, const std::set<std::string>& ticked)
{
    int keptBoth = 0;
    int setAside = 0;
    int eitherWay = 0;
    for (const auto& [name, choice] : choices) {
        if (!ticked.contains(name))
            continue;
        switch (choice) {
        case SameNameChoice::keepBoth: ++keptBoth; break;
        case SameNameChoice::setAside: ++setAside; break;
        case SameNameChoice::setAsideOrKeepBoth: ++eitherWay; break;
        }
    }
    return SameNameText::confirmationDetail(keptBoth, setAside, eitherWay);
}

void addSameNameOutcome(QJsonObject& json, const SameNameResult& result)
{
    json.insert(QStringLiteral("renamed"), static_cast<double>(result.renamed()));
    json.insert(QStringLiteral("setAside"), static_cast<double>(result.setAside()));
    QJsonArray moves;
    for (const SameNameMove& move : result.moves) {
        moves.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(move.name)},
                                 {QStringLiteral("group"), QString::fromStdString(move.group)},
                                 {QStringLiteral("movedAs"), QString::fromStdString(move.movedAs)},
                                 {QStringLiteral("setAside"), move.setAside}});
    }
    json.insert(QStringLiteral("sameNameMoves"), moves);
}

void sameNameOutcome(const Output& out, const SameNameResult& result)
{
    const QString detail = SameNameText::outcomeDetail(result.renamed(), result.setAside());
    // An empty detail also suppresses the list of moves below.
    if (detail.isEmpty())
        return;
    out.line(detail);
    for (const SameNameMove& move : result.moves)
        out.line(QStringLiteral("  ") + TerminalText::escaped(SameNameText::moveLine(move)));
}

} // namespace verandel::CommandLine
