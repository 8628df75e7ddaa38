#pragma once

#include <QAbstractTableModel>

#include <memory>
#include <utility>
#include <vector>

#include "classless/Summarize.h"

namespace quorvel::planner {

// The minimal CIDR lists of a summary, one per family with IPv4 first: one block per row, its
// text made when drawn.
class SummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    using Summaries = std::vector<Summary>;

    void setSummaries(std::shared_ptr<const Summaries> summaries);
    const std::shared_ptr<const Summaries>& summaries() const { return m_summaries; }
    // The summary a row belongs to and the row's block in it.
    static std::pair<const Summary*, std::size_t> At(const Summaries& summaries, std::size_t row);
    static std::size_t RowCount(const Summaries& summaries);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const Summaries> m_summaries;
};

} // namespace quorvel::planner
