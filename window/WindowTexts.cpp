#include "WindowTexts.hpp"

#include "Wording.hpp"

namespace verandel {

QString WindowTexts::applicationName() const
{
    return Wording::applicationName();
}

QStringList WindowTexts::kindCategories() const
{
    return Wording::kindCategoryTexts();
}

QString WindowTexts::conflict() const
{
    return Wording::conflictText();
}

QString WindowTexts::moveQuestion(int count) const
{
    return Wording::moveQuestion(count);
}

QString WindowTexts::moveDetail() const
{
    return Wording::moveDetail();
}

QString WindowTexts::undoQuestion() const
{
    return Wording::undoQuestion();
}

QString WindowTexts::undoDetail(int count) const
{
    return Wording::undoDetail(count);
}

} // namespace verandel
