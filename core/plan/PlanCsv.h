#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "plan/Plan.h"

namespace quorvel {

// The rows of a plan (or of the subtree of `top`; every root's when it is kNoBlock) as CSV,
// RFC 4180 with CR LF line ends and no byte-order mark, as the program's other CSV files: a
// header of the field names (classless/FieldNames.h, kPlanColumns), then one line per row. A
// cell of the person's text that a spreadsheet would run as a formula (= + - @ first) starts with
// an apostrophe, and so does one that starts with an apostrophe: strip one to have the text. `quorvel-cli show
// --format csv` and the window's export both write it, so that their files read the same.
// `line` receives each line with its line end; the view is valid during the call only.
void WritePlanCsv(const Plan& plan, BlockId top, const std::function<void(std::string_view)>& line);

// The whole text at once.
std::string PlanCsvText(const Plan& plan, BlockId top);

// A cell of the person's text as the plan CSV holds it, back to the text: the apostrophe that
// kept a spreadsheet from running it as a formula goes.
std::string_view WithoutFormulaGuard(std::string_view cell);

} // namespace quorvel
