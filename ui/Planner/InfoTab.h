#pragma once

#include <optional>

#include "PlannerTab.h"
#include "address/AddressInfo.h"

class QLabel;
class QLineEdit;

namespace quorvel::planner {

class FieldMessage;

// 地址信息: one address with its prefix or mask, everything known about it, and the address and
// mask as bits with the network and host parts in two colours.
class InfoTab : public PlannerTab {
    Q_OBJECT
public:
    explicit InfoTab(QWidget* parent = nullptr);

    void compute() override;
    ExportTable exportTable() const override;
    QString exportName() const override { return QStringLiteral("地址信息.csv"); }
    void saveInputs(QSettings& settings) const override;
    void loadInputs(const QSettings& settings) override;

private:
    void show(const AddressInfo& info);

    QLineEdit* m_input;
    FieldMessage* m_message;
    QList<QLabel*> m_values;
    QLabel* m_bits;
    QLabel* m_maskBits;
    std::optional<AddressInfo> m_info;
};

} // namespace quorvel::planner
