#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

#include "RequirementRows.h"
#include "classless/Vlsm.h"

class QUndoStack;

namespace quorvel::planner {

// The VLSM requirements table: RequirementRows as the views see them. Edits, pastes, added and
// removed rows go through the undo stack when one is set, so each is one step to undo.
class RequirementsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { Name = RequirementRows::Name, Hosts = RequirementRows::Hosts, ColumnCount };
    using Row = RequirementRow;

    void setUndoStack(QUndoStack* stack) { m_undo = stack; }
    QUndoStack* undoStack() const { return m_undo; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    const std::vector<Row>& rows() const { return m_rows.rows(); }
    // Starts afresh: nothing to undo.
    void setRows(std::vector<Row> rows);
    // Appends the rows of lines copied from a spreadsheet or typed as "NAME HOSTS"; a line that
    // cannot be read is kept as a marked row and told back as "第 N 行：reason", N its row.
    QStringList appendLines(const QString& text);
    // The marked rows from `first` on, as appendLines tells them.
    QStringList problemsFrom(int first) const;
    // The same in two steps, so that a long paste is read off the window's thread.
    struct Pasted {
        std::vector<Row> rows;
        QStringList problems;
    };
    static Pasted ParseLines(const QString& text);
    void appendRows(std::vector<Row> rows);
    // Inserts rows at `at` as one step to undo.
    void addRows(int at, std::vector<Row> rows);
    // Removes the rows of the ranges, in any order and overlapping, as one step to undo.
    void removeRanges(std::vector<RowRange> ranges);

    // What the undo commands do: change the rows and tell the views, and nothing else.
    void applyText(int row, int column, const QString& text);
    void insertBlock(int at, std::vector<Row> rows);
    std::vector<Row> takeBlock(int first, int count);
    std::vector<RowBlock> takeRanges(const std::vector<RowRange>& ranges);
    void putBack(std::vector<RowBlock> blocks);

    // The rows as requirements; a row left empty is skipped, a row that cannot be read is told
    // back by its number.
    struct Reading {
        std::vector<Requirement> requirements;
        std::vector<int> rowOf; // the table row of each requirement
        QStringList problems;
    };
    // Static so that a computation off the window's thread can read a copy of the rows.
    static Reading Read(const std::vector<Row>& rows);

    // "name<TAB>hosts" lines, as they are kept in the settings.
    QString toText() const;

private:
    RequirementRows m_rows;
    QUndoStack* m_undo = nullptr;
};

} // namespace quorvel::planner
