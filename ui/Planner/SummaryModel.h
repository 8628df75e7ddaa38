#pragma once

#include <QAbstractTableModel>

#include <memory>

#include "planning/Summarize.h"

namespace quorvel::planner {

// The minimal CIDR list of a summary: one block per row, its text made when drawn.
class SummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSummary(std::shared_ptr<const Summary> summary);
    const std::shared_ptr<const Summary>& summary() const { return m_summary; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const Summary> m_summary;
};

} // namespace quorvel::planner
