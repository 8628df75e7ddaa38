#pragma once

#include <QAbstractTableModel>

#include <memory>
#include <vector>

#include "AddressMapLayout.h"
#include "classless/Vlsm.h"

namespace quorvel::planner {

// A finished VLSM plan as it is shown and exported: the allocated blocks by address, then the
// free blocks. Cells are made when drawn, so 100,000 blocks cost only the plan itself.
struct PlannedVlsm {
    VlsmPlan plan;
    std::vector<Requirement> requirements;
    std::vector<MapSegment> segments; // the address map's layout
};

class VlsmResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column {
        Name,
        HostsNeeded,
        Hosts,
        Network,
        Netmask,
        FirstHost,
        LastHost,
        Broadcast,
        ColumnCount
    };

    // A cell's text without the table's dash for "none": empty where there is no broadcast.
    static constexpr int PlainTextRole = Qt::UserRole;

    void setResult(std::shared_ptr<const PlannedVlsm> result);
    const std::shared_ptr<const PlannedVlsm>& result() const { return m_result; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Row `row` in the command-line tool's columns: name, hosts_needed, hosts, network, prefix,
    // netmask, first_host, last_host, broadcast. Free blocks are named "空闲" and need nothing.
    static QStringList Cells(const PlannedVlsm& result, std::size_t row);
    static std::size_t RowCount(const PlannedVlsm& result);

private:
    std::shared_ptr<const PlannedVlsm> m_result;
};

} // namespace quorvel::planner
