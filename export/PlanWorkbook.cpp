#include "PlanWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "plan/PlanRows.h"
#include "text/Utf8Text.h"

namespace quorvel {

const char* const kWorkbookHeader[kWorkbookColumns] = {
    "层级",       "网络/前缀",    "名称",     "VLAN",       "网关",
    "第一个主机", "最后一个主机", "广播地址", "可用主机数", "备注"};

namespace {

// The library reads 0 as "no colour" and takes black as a value of its own.
constexpr lxw_color_t kBlack = LXW_COLOR_BLACK;
constexpr lxw_color_t kWhite = 0xFFFFFF;
constexpr lxw_color_t kFreeGrey = 0x808080;
// Beyond this many formats a workbook is slow to open and near Excel's own limit; rows of
// further colours go without a fill.
constexpr std::size_t kMaxFormats = 4000;
// A cell holds at most 32,767 characters; a longer note is cut at a character's start.
constexpr std::size_t kMaxCellBytes = 32767;
// Column widths follow the longest text, up to a width that still fits on a screen.
constexpr double kMaxColumnWidth = 60;
// Counts up to 2^53 are exact as a spreadsheet's numbers; larger ones are written as text.
constexpr uint128 kExactInDouble = uint128{1} << 53;

double Linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Black or white, whichever contrasts more with the fill (relative luminance, as WCAG).
lxw_color_t ReadableOn(std::uint32_t fill)
{
    const double luminance = 0.2126 * Linear(((fill >> 16) & 0xFF) / 255.0) +
                             0.7152 * Linear(((fill >> 8) & 0xFF) / 255.0) +
                             0.0722 * Linear((fill & 0xFF) / 255.0);
    return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? kBlack : kWhite;
}

// Columns measured in characters of a Latin font: a CJK character takes two.
double DisplayWidth(std::string_view text)
{
    double width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            width += 1;
        } else if (!IsContinuationByte(c)) {
            width += byte >= 0xE0 ? 2 : 1;
        }
    }
    return width;
}

std::string_view CellText(std::string_view text)
{
    if (text.size() <= kMaxCellBytes) {
        return text;
    }
    std::size_t end = kMaxCellBytes;
    while (end > 0 && IsContinuationByte(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

class Sheet {
public:
    explicit Sheet(lxw_workbook* book) : m_book(book)
    {
        m_sheet = workbook_add_worksheet(book, "地址规划");
        m_header = workbook_add_format(book);
        format_set_bold(m_header);
        format_set_bottom(m_header, LXW_BORDER_THIN);
        for (std::size_t k = 0; k < kWorkbookColumns; ++k) {
            m_widths[k] = DisplayWidth(kWorkbookHeader[k]);
        }
    }

    bool ready() const { return m_sheet != nullptr && m_header != nullptr; }

    void header()
    {
        for (std::size_t k = 0; k < kWorkbookColumns; ++k) {
            note(worksheet_write_string(m_sheet, 0, static_cast<lxw_col_t>(k), kWorkbookHeader[k],
                                        m_header));
        }
    }

    void row(const PlanRow& row)
    {
        const lxw_row_t at = ++m_row;
        lxw_format* format = formatFor(row);
        const BlockTags& tags = *row.tags;
        char buffer[kNetworkRoom];
        auto text = [&](lxw_col_t column, std::string_view value) {
            if (value.empty()) {
                note(worksheet_write_blank(m_sheet, at, column, format));
                return;
            }
            value = CellText(value);
            m_widths[column] = std::max(m_widths[column], DisplayWidth(value));
            // The library takes C strings: names and notes may be long, so no fixed buffer.
            m_cell.assign(value);
            note(worksheet_write_string(m_sheet, at, column, m_cell.c_str(), format));
        };
        auto number = [&](lxw_col_t column, double value, std::size_t digits) {
            m_widths[column] = std::max(m_widths[column], static_cast<double>(digits));
            note(worksheet_write_number(m_sheet, at, column, value, format));
        };
        text(0, row.path);
        text(1, std::string_view(buffer, WriteNetwork(row.network, buffer)));
        text(2, tags.name);
        if (tags.vlan != 0) {
            number(3, tags.vlan, std::to_string(tags.vlan).size());
        } else {
            text(3, {});
        }
        text(4, std::string_view(buffer, WriteAddress(GatewayOf(tags, row.network), buffer)));
        text(5, std::string_view(buffer, WriteAddress(row.hosts.firstHost, buffer)));
        text(6, std::string_view(buffer, WriteAddress(row.hosts.lastHost, buffer)));
        text(7, row.hosts.broadcast
                    ? std::string_view(buffer, WriteAddress(*row.hosts.broadcast, buffer))
                    : std::string_view());
        const std::string_view count(buffer, WriteDecimal(row.hosts.hosts, buffer));
        if (!row.hosts.hosts.twoTo128 && row.hosts.hosts.low <= kExactInDouble) {
            number(8, static_cast<double>(row.hosts.hosts.low), count.size());
        } else {
            text(8, count);
        }
        text(9, tags.note);
    }

    void finish()
    {
        worksheet_freeze_panes(m_sheet, 1, 0);
        worksheet_autofilter(m_sheet, 0, 0, m_row, kWorkbookColumns - 1);
        for (std::size_t k = 0; k < kWorkbookColumns; ++k) {
            note(worksheet_set_column(m_sheet, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k),
                                      std::min(m_widths[k] + 2, kMaxColumnWidth), nullptr));
        }
    }

    lxw_error error() const { return m_error; }

private:
    void note(lxw_error error)
    {
        if (m_error == LXW_NO_ERROR) {
            m_error = error;
        }
    }

    // One format per fill and kind, made once.
    lxw_format* formatFor(const PlanRow& row)
    {
        const std::optional<std::uint32_t> colour = row.tags->colour;
        const std::int64_t fill = colour ? static_cast<std::int64_t>(*colour) : -1;
        const auto key = std::make_pair(fill, static_cast<int>(row.kind));
        if (const auto it = m_formats.find(key); it != m_formats.end()) {
            return it->second;
        }
        if (m_formats.size() >= kMaxFormats && colour) {
            PlanRow bare = row;
            BlockTags tags = *row.tags;
            tags.colour.reset();
            bare.tags = &tags;
            return formatFor(bare);
        }
        lxw_format* format = workbook_add_format(m_book);
        // Whole numbers as such: the general format shows a 16-digit count in exponent form.
        format_set_num_format(format, "0");
        if (colour) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, *colour == 0 ? kBlack : *colour);
            format_set_font_color(format, ReadableOn(*colour));
        } else if (row.kind == RowKind::Free) {
            format_set_font_color(format, kFreeGrey);
        }
        if (row.kind == RowKind::Group) {
            format_set_bold(format);
        }
        m_formats.emplace(key, format);
        return format;
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_header = nullptr;
    lxw_row_t m_row = 0;
    std::array<double, kWorkbookColumns> m_widths{};
    std::map<std::pair<std::int64_t, int>, lxw_format*> m_formats;
    std::string m_cell;
    lxw_error m_error = LXW_NO_ERROR;
};

} // namespace

std::optional<std::string> WritePlanWorkbook(const Plan& plan, BlockId top, const char* path)
{
    lxw_workbook_options options{};
    // Rows go straight to a temporary file instead of staying in memory, and cell strings are
    // written in the sheet rather than gathered in a table of their own.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path, &options);
    if (book == nullptr) {
        return std::string("cannot start the workbook");
    }
    Sheet sheet(book);
    if (!sheet.ready()) {
        workbook_close(book);
        return std::string("cannot add the worksheet");
    }
    sheet.header();
    std::size_t rows = 0;
    ForEachPlanRow(plan, top, [&](const PlanRow& row) {
        if (rows++ < kMaxWorkbookRows) {
            sheet.row(row);
        }
    });
    sheet.finish();
    const lxw_error written = sheet.error();
    const lxw_error closed = workbook_close(book);
    if (written != LXW_NO_ERROR) {
        return std::string(lxw_strerror(written));
    }
    if (closed != LXW_NO_ERROR) {
        return std::string(lxw_strerror(closed));
    }
    return std::nullopt;
}

} // namespace quorvel
