#include "plan/PlanCsv.h"

#include "plan/PlanRows.h"
#include "classless/FieldNames.h"

namespace quorvel {

namespace {

static_assert(kPlanColumns.size() == fields::kPlanBlock.size());

consteval bool ColumnsAreTheFieldNames()
{
    for (std::size_t k = 0; k < kPlanColumns.size(); ++k) {
        if (kPlanColumns[k].key != fields::kPlanBlock[k]) {
            return false;
        }
    }
    return true;
}
static_assert(ColumnsAreTheFieldNames());

// A spreadsheet runs a cell that starts with = + - or @ as a formula (and a tab or carriage
// return can hide one): such a cell gets a leading apostrophe, which the spreadsheet shows as
// text, as OWASP advises against CSV injection. A cell that starts with an apostrophe gets one
// too, so that a reader of the file removes exactly one leading apostrophe to have the text.
bool NeedsApostrophe(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

// A field holding a comma, a quote or a line break is quoted, its quotes doubled.
void AppendField(std::string& out, std::string_view text)
{
    const bool apostrophe = NeedsApostrophe(text);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (apostrophe) {
            out += '\'';
        }
        out += text;
        return;
    }
    out += '"';
    if (apostrophe) {
        out += '\'';
    }
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

} // namespace

std::string_view WithoutFormulaGuard(std::string_view cell)
{
    if (cell.size() >= 2 && cell.front() == '\'' && NeedsApostrophe(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return cell;
}

void WritePlanCsv(const Plan& plan, BlockId top, const std::function<void(std::string_view)>& line)
{
    std::string out;
    for (std::size_t k = 0; k < kPlanColumns.size(); ++k) {
        if (k > 0) {
            out += ',';
        }
        out += kPlanColumns[k].key;
    }
    out += "\r\n";
    line(out);
    std::string text;
    ForEachPlanRow(plan, top, [&](const PlanRow& row) {
        out.clear();
        for (std::size_t k = 0; k < kPlanColumns.size(); ++k) {
            if (k > 0) {
                out += ',';
            }
            const PlanColumn& column = kPlanColumns[k];
            // The person's own text is quoted and kept from formulas; the program's (networks,
            // addresses, counts, the members' fixed words) needs neither.
            if (column.kind == PlanColumnKind::Path || column.kind == PlanColumnKind::Member) {
                text.clear();
                AppendCell(text, row, column);
                AppendField(out, text);
            } else {
                AppendCell(out, row, column);
            }
        }
        out += "\r\n";
        line(out);
    });
}
std::string PlanCsvText(const Plan& plan, BlockId top)
{
    std::string text;
    WritePlanCsv(plan, top, [&](std::string_view line) { text += line; });
    return text;
}

} // namespace quorvel
