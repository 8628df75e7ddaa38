#include "RequirementsModel.h"

#include "PlannerText.h"
#include "planning/PlanLines.h"
#include "text/LineSplitter.h"

namespace quorvel::planner {

namespace {

// A name is a label, not a document: longer pastes are cut here.
constexpr qsizetype MaxNameLength = 200;

} // namespace

int RequirementsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RequirementsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RequirementsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    return index.column() == Name ? row.name : row.hosts;
}

bool RequirementsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Row& row = m_rows[static_cast<std::size_t>(index.row())];
    (index.column() == Name ? row.name : row.hosts) = value.toString().left(MaxNameLength);
    emit dataChanged(index, index);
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
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == Name ? QStringLiteral("名称") : QStringLiteral("主机数");
}

bool RequirementsModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > rowCount() || count <= 0)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    m_rows.insert(m_rows.begin() + row, static_cast<std::size_t>(count), Row{});
    endInsertRows();
    return true;
}

bool RequirementsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

void RequirementsModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

RequirementsModel::Pasted RequirementsModel::ParseLines(const QString& text)
{
    Pasted pasted;
    const std::string all = text.toStdString();
    ForEachLine(all, [&](std::string_view line, std::size_t number) {
        auto read = ReadRequirementLine(line);
        if (!read)
            return true;
        if (auto* problem = std::get_if<Problem>(&*read)) {
            problem->line = number;
            pasted.problems << Qs(*problem);
            return true;
        }
        const Requirement& requirement = std::get<Requirement>(*read);
        pasted.rows.push_back({Qs(requirement.name).left(MaxNameLength),
                               Qs(ToDecimal(AddressCount{requirement.hosts}))});
        return true;
    });
    return pasted;
}

void RequirementsModel::appendRows(std::vector<Row> rows)
{
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    endInsertRows();
}

QStringList RequirementsModel::appendLines(const QString& text)
{
    Pasted pasted = ParseLines(text);
    appendRows(std::move(pasted.rows));
    return pasted.problems;
}

RequirementsModel::Reading RequirementsModel::Read(const std::vector<Row>& rows)
{
    Reading reading;
    reading.requirements.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.name.trimmed().isEmpty() && row.hosts.trimmed().isEmpty())
            continue;
        uint128 hosts = 0;
        if (!ReadCount(row.hosts, hosts) || hosts == 0) {
            Problem problem(ProblemCode::RequirementHostsNotPositive, {row.hosts.toStdString()});
            problem.line = i + 1;
            reading.problems << Qs(problem);
            continue;
        }
        QString name = row.name.trimmed();
        if (name.isEmpty())
            name = QStringLiteral("#%1").arg(i + 1);
        reading.requirements.push_back({name.toStdString(), hosts});
        reading.rowOf.push_back(static_cast<int>(i));
    }
    return reading;
}

QString RequirementsModel::toText() const
{
    QString text;
    for (const Row& row : m_rows)
        text += row.name + QLatin1Char('\t') + row.hosts + QLatin1Char('\n');
    return text;
}

} // namespace quorvel::planner
