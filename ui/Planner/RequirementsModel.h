#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

#include "planning/Vlsm.h"

namespace quorvel::planner {

// The VLSM requirements as the user edits them: a name and a host count per row, kept as typed
// so that a half-typed row is not lost; they are read as numbers only when the plan is made.
class RequirementsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { Name, Hosts, ColumnCount };
    struct Row {
        QString name;
        QString hosts;
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    const std::vector<Row>& rows() const { return m_rows; }
    void setRows(std::vector<Row> rows);
    // Appends the rows of lines copied from a spreadsheet or typed as "NAME HOSTS"; lines that
    // cannot be read are left out and told back as "第 N 行：reason".
    QStringList appendLines(const QString& text);
    // The same in two steps, so that a long paste is read off the window's thread.
    struct Pasted {
        std::vector<Row> rows;
        QStringList problems;
    };
    static Pasted ParseLines(const QString& text);
    void appendRows(std::vector<Row> rows);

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
    std::vector<Row> m_rows;
};

} // namespace quorvel::planner
