#pragma once

// The plan's table on the terminal: the rows TerminalText::columns would lay
// out, made one at a time from the items and handed on as they are made. A
// folder of 100,000 entries is printed without a cell of its table held as a
// QString: one pass finds the widths, keeping only what is costly to make
// again (the size and the date of each row), and a second writes the lines.

#include "Terminal.hpp"

#include <verandel/Records.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::CommandLine {

// One line of the table, UTF-8, with the tone it is printed in: the heading,
// a row that conflicts, or a plain row.
using PlanTableLine = std::function<void(std::string_view line, Output::Tone tone)>;

// The heading, then one line an item. With `ticked`, each row starts with a
// tick for the items in it. Names are shortened in their middle as far as
// needed, down to 8 columns, for the table to fit `width`.
// With `sameContent`, a conflict's note says whether its content is that of
// the entry of its name.
void planTable(const std::vector<OrganizationItem>& items, const std::set<std::string>* ticked, int width,
               const PlanTableLine& line, const std::map<std::string, bool, std::less<>>* sameContent = nullptr);

} // namespace verandel::CommandLine
