#pragma once

#include "PlannerTab.h"
#include "planning/CidrSplit.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorvel::planner {

class FieldMessage;
class SplitTableModel;
class SplitTableView;

// CIDR 划分: a network cut by a subnet count, a prefix length or the hosts each subnet needs,
// every subnet in one table however many there are; Ctrl+F jumps to a subnet by number or by an
// address it holds.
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
    // Goes to subnet number n (from 1) or the subnet that holds an address; a refusal is told
    // beside the find field.
    bool find(const QString& query);

private:
    void fitColumns(const SplitPlan& plan);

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
