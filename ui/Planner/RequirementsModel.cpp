/*
 * A two-column Qt table model, name and host count, kept over a RequirementRows store. When an
 * undo stack is set, setData, addRows and removeRanges each push one command. Without one, they
 * call applyText, insertBlock or takeRanges directly, and those lower methods only change m_rows
 * and signal the views. ParseLines turns pasted text into rows; a line that cannot be read is
 * still kept as a row, and its problem shows as a tooltip and a refusal colour. Read turns rows
 * into requirements, skips blank rows and lists bad ones by 1-based row number.
 */
#include "RequirementsModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <QUndoStack>

#include <algorithm>

#include "PlannerText.h"
#include "ReadableColours.h"
#include "RequirementCommands.h"
#include "classless/PlanLines.h"
#include "text/LineSplitter.h"

namespace quorvel::planner {

namespace {

// A name is a label, not a document: longer pastes are cut here.
constexpr qsizetype MaxNameLength = 200;
// Up to this many separate ranges are removed or put back one by one, so the views keep their
// place; a scattered selection of more is done in one pass and the views start afresh.
constexpr std::size_t RangesOneByOne = 16;

// A line that could not be read, in the two columns as far as they can be told apart: a tab
// parts them as a spreadsheet copies them, else the last blank, comma, '=' or ';'.
RequirementRow RowOfRefusedLine(std::string_view line, QString problem)
{
    const QString text = Qs(line).trimmed();
    // A tab wins over every other separator, so a name containing blanks, copied from a
    // spreadsheet, stays whole.
    qsizetype cut = text.indexOf(QLatin1Char('\t'));
    if (cut < 0) {
        // Otherwise the rightmost of the four separators cuts. For "web servers, 30" the blank at
        // 12 beats the comma at 11, giving the name "web servers," and the hosts "30". With none
        // found, cut stays -1 and the whole text is the name.
        for (const QChar c :
             {QLatin1Char(' '), QLatin1Char(','), QLatin1Char('='), QLatin1Char(';')})
            cut = std::max(cut, text.lastIndexOf(c));
    }
    RequirementRow row;
    row.name = (cut < 0 ? text : text.left(cut)).trimmed().left(MaxNameLength);
    row.hosts = cut < 0 ? QString() : text.mid(cut + 1).trimmed().left(MaxNameLength);
    row.problem = std::move(problem);
    return row;
}

} // namespace

int RequirementsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int RequirementsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RequirementsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Only a marked row has a tooltip or a colour; a row with an empty problem falls back to the
    // view's defaults.
    if (role == Qt::ToolTipRole || role == Qt::ForegroundRole) {
        const QString& problem = m_rows.rows()[static_cast<std::size_t>(index.row())].problem;
        if (problem.isEmpty())
            return {};
        if (role == Qt::ToolTipRole)
            return problem;
        return RefusalColour(QGuiApplication::palette());
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_rows.text(index.row(), static_cast<RequirementRows::Column>(index.column()));
}

bool RequirementsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Both columns are cut to MaxNameLength. The host text is stored as typed and is read as a
    // number only by Read.
    const QString text = value.toString().left(MaxNameLength);
    const QString& before =
        m_rows.text(index.row(), static_cast<RequirementRows::Column>(index.column()));
    // An editor closed without a change is no step to undo.
    if (text == before)
        return true;
    // The command is given both the old and the new text, so it has either one to set.
    if (m_undo)
        m_undo->push(new EditRequirement(this, index.row(), index.column(), before, text));
    else
        applyText(index.row(), index.column(), text);
    return true;
}

Qt::ItemFlags RequirementsModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant RequirementsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1, the same numbers the "第 N 行" messages of problemsFrom and Read
    // use.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == Name ? QStringLiteral("名称") : QStringLiteral("主机数");
}

bool RequirementsModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > rowCount() || count <= 0)
        return false;
    // These default-built empty rows go straight in, without an undo step.
    insertBlock(row, std::vector<Row>(static_cast<std::size_t>(count)));
    return true;
}

bool RequirementsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    takeBlock(row, count);
    return true;
}

void RequirementsModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows.assign(std::move(rows));
    endResetModel();
    // Any step left on the stack would hold row numbers and texts of rows that are gone.
    if (m_undo)
        m_undo->clear();
}

void RequirementsModel::addRows(int at, std::vector<Row> rows)
{
    if (rows.empty() || at < 0 || at > rowCount())
        return;
    if (m_undo)
        m_undo->push(new InsertRequirements(this, at, std::move(rows)));
    else
        insertBlock(at, std::move(rows));
}

void RequirementsModel::removeRanges(std::vector<RowRange> ranges)
{
    ranges = RequirementRows::Merged(std::move(ranges), rowCount());
    // When nothing is left after merging, no empty step is pushed.
    if (ranges.empty())
        return;
    if (m_undo)
        m_undo->push(new RemoveRequirements(this, std::move(ranges)));
    else
        takeRanges(ranges);
}

void RequirementsModel::applyText(int row, int column, const QString& text)
{
    m_rows.setText(row, static_cast<RequirementRows::Column>(column), text);
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
}

void RequirementsModel::insertBlock(int at, std::vector<Row> rows)
{
    // An empty block would ask beginInsertRows for the range at..at-1, which Qt does not accept.
    if (rows.empty())
        return;
    beginInsertRows(QModelIndex(), at, at + static_cast<int>(rows.size()) - 1);
    m_rows.insert(at, std::move(rows));
    endInsertRows();
}

std::vector<RequirementsModel::Row> RequirementsModel::takeBlock(int first, int count)
{
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    std::vector<Row> taken = m_rows.take(first, count);
    endRemoveRows();
    return taken;
}

std::vector<RowBlock> RequirementsModel::takeRanges(const std::vector<RowRange>& ranges)
{
    // Past the threshold the store removes all ranges itself, between one reset pair.
    if (ranges.size() > RangesOneByOne) {
        beginResetModel();
        std::vector<RowBlock> blocks = m_rows.takeRanges(ranges);
        endResetModel();
        return blocks;
    }
    // From the last range up, so the numbers of the ranges above stay as they were.
    std::vector<RowBlock> blocks(ranges.size());
    for (std::size_t i = ranges.size(); i-- > 0;) {
        const RowRange& range = ranges[i];
        // For ranges 2–3 and 7–9, rows 7–9 go first, so 2–3 are still at 2. Each block keeps its
        // range's first row, and the blocks stay in the ranges' order.
        blocks[i] = {range.first, takeBlock(range.first, range.last - range.first + 1)};
    }
    return blocks;
}

void RequirementsModel::putBack(std::vector<RowBlock> blocks)
{
    // This is the same threshold as in takeRanges, so blocks taken under a reset are put back
    // under one too.
    if (blocks.size() > RangesOneByOne) {
        beginResetModel();
        m_rows.putBack(std::move(blocks));
        endResetModel();
        return;
    }
    // From the first block down: each goes back where it was once the ones above are back.
    for (RowBlock& block : blocks)
        insertBlock(block.first, std::move(block.rows));
}

RequirementsModel::Pasted RequirementsModel::ParseLines(const QString& text)
{
    Pasted pasted;
    const std::string all = text.toStdString();
    ForEachLine(all, [&](std::string_view line, std::size_t number) {
        auto read = ReadRequirementLine(line);
        // A line for which ReadRequirementLine returns nothing adds no row and no message.
        if (!read)
            return true;
        if (auto* problem = std::get_if<Problem>(&*read)) {
            pasted.rows.push_back(RowOfRefusedLine(line, Qs(*problem)));
            // The line number is set only after the row's text was taken; the message list gets
            // the numbered text.
            problem->line = number;
            pasted.problems << Qs(*problem);
            return true;
        }
        const Requirement& requirement = std::get<Requirement>(*read);
        // The count is stored back as the decimal form of the number read, not as the pasted text.
        pasted.rows.push_back({Qs(requirement.name).left(MaxNameLength),
                               Qs(ToDecimal(AddressCount{requirement.hosts}))});
        return true;
    });
    return pasted;
}

void RequirementsModel::appendRows(std::vector<Row> rows)
{
    addRows(rowCount(), std::move(rows));
}

QStringList RequirementsModel::appendLines(const QString& text)
{
    // The row count before appending marks where the new rows start, so only their problems are
    // reported, numbered by table row.
    const int at = rowCount();
    appendRows(ParseLines(text).rows);
    return problemsFrom(at);
}

QStringList RequirementsModel::problemsFrom(int first) const
{
    QStringList problems;
    const std::vector<Row>& all = m_rows.rows();
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < all.size(); ++i)
        if (!all[i].problem.isEmpty())
            problems << QStringLiteral("第 %1 行：%2").arg(i + 1).arg(all[i].problem);
    return problems;
}

RequirementsModel::Reading RequirementsModel::Read(const std::vector<Row>& rows)
{
    Reading reading;
    reading.requirements.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // A marked row is reported by its row number and yields no requirement.
        if (!row.problem.isEmpty()) {
            reading.problems << QStringLiteral("第 %1 行：%2").arg(i + 1).arg(row.problem);
            continue;
        }
        // A row blank in both columns is skipped without a message.
        if (row.name.trimmed().isEmpty() && row.hosts.trimmed().isEmpty())
            continue;
        // As a paste reads it: digit groups are one count, full-width digits are digits.
        const std::optional<uint128> count = ReadHostCount(Typed(row.hosts));
        // An unreadable count becomes 0, so it is refused with the same message as a zero.
        const uint128 hosts = count.value_or(0);
        if (hosts == 0) {
            Problem problem(ProblemCode::RequirementHostsNotPositive, {row.hosts.toStdString()});
            problem.line = i + 1;
            reading.problems << Qs(problem);
            continue;
        }
        QString name = row.name.trimmed();
        if (name.isEmpty())
            name = QStringLiteral("#%1").arg(i + 1);
        reading.requirements.push_back({name.toStdString(), hosts});
        // rowOf[k] is the table row of requirements[k], so a result can be traced back to its row.
        reading.rowOf.push_back(static_cast<int>(i));
    }
    return reading;
}

QString RequirementsModel::toText() const
{
    QString text;
    for (const Row& row : m_rows.rows())
        text += row.name + QLatin1Char('\t') + row.hosts + QLatin1Char('\n');
    return text;
}

} // namespace quorvel::planner
