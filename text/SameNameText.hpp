#pragma once

// What the plan, the confirmation and the outcome say of entries whose name is
// taken in their category folder: whether they hold the same content, and
// where those moved all the same went.

#include <verandel/SameName.hpp>

#include <QString>

#include <optional>

namespace verandel::SameNameText {

// A conflict's note: same content, different content, or (not compared) the
// plain conflict text.
QString conflictNote(std::optional<bool> sameContent);
// The same for an item of `compared` (compareConflicts), absent where not compared.
QString conflictNote(const std::map<std::string, bool, std::less<>>& compared, const std::string& name);

// Under the move question: how many conflicting entries move, and how.
QString confirmationDetail(int keptBoth, int setAside, int eitherWay);

// After a move: how many were kept under a new name and how many set aside;
// empty when none.
QString outcomeDetail(int64_t renamed, int64_t setAside);

// What a schedule does with conflicts: "同名时保留两者", "内容相同的放进重复" or both.
QString scheduleText(bool keepBoth, bool duplicates);

// One moved entry: "report.pdf → 桌面分类/文档/report (2).pdf".
QString moveLine(const SameNameMove& move);

} // namespace verandel::SameNameText
