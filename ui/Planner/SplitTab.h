#pragma once

#include "PlannerTab.h"
#include "classless/CidrSplit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace quorvel::planner {

class FieldMessage;
class SplitTableModel;
class SplitTableView;

// CIDR 划分: a network cut by a subnet count, a prefix length or the hosts each subnet needs,
// every subnet in one table however many there are; Ctrl+F jumps to a subnet by number, by an
// address it holds or by a network.
class SplitTab : public PlannerTab {
    Q_OBJECT
public:
    explicit SplitTab(QWidget* parent = nullptr);

    void compute() override;
    ExportTable exportTable() const override;
    QString exportName() const override { return QStringLiteral("CIDR划分.csv"); }
    void saveInputs(QSettings& settings) const override;
    void loadInputs(const QSettings& settings) override;

    SplitTableModel* model() const { return m_model; }
    SplitTableView* view() const { return m_view; }
    // Goes to subnet number n (from 1), the subnet that holds an address, or the one that holds
    // a network's first address; a refusal is told beside the find field.
    bool find(const QString& query);
    // How wide `table`'s columns want to be for a common IPv6 split, for the window's first size.
    static int TableWidthForIpv6(const QTableView* table);

private:
    void fitColumns(const SplitPlan& plan);
    static void NaturalWidths(const QTableView* table, const SplitPlan& plan, uint128 total,
                              QList<int>& natural, QList<int>& least);

    QLineEdit* m_network;
    FieldMessage* m_networkMessage;
    QComboBox* m_mode;
    QLineEdit* m_value;
    FieldMessage* m_valueMessage;
    QLabel* m_summary;
    QLineEdit* m_find;
    FieldMessage* m_findMessage;
    SplitTableModel* m_model;
    SplitTableView* m_view;
};

} // namespace quorvel::planner
