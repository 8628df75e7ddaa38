/*
 * Cuts a network into equal subnets by count, prefix length or hosts per subnet, and lists them in
 * a paged table. compute reads the network and the number and refuses through the FieldMessage
 * beside a field. On success it hands the plan to the model, resets the view, sizes the columns
 * and writes the summary. find selects a subnet of the current plan by number, address or network.
 * exportTable builds rows on demand from a copy of that plan, and saveInputs and loadInputs keep
 * the three inputs under split/ keys.
 */
#include "SplitTab.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "FieldMessage.h"
#include "PlannerText.h"
#include "SplitTableModel.h"
#include "SplitTableView.h"
#include "classless/FieldNames.h"

namespace quorvel::planner {

namespace {

// The values follow the order in which the mode items are added to the combo box, since compute
// compares currentIndex with them.
enum Mode { ByCount, ByPrefix, ByHosts };

// Past 2^64 subnets a table is no longer something to scroll through.
constexpr uint128 MaxRows = static_cast<uint128>(1) << 64;

} // namespace

SplitTab::SplitTab(QWidget* parent)
    : PlannerTab(parent), m_network(new QLineEdit), m_networkMessage(new FieldMessage),
      m_mode(new QComboBox), m_value(new QLineEdit), m_valueMessage(new FieldMessage),
      m_summary(new QLabel), m_find(new QLineEdit), m_findMessage(new FieldMessage),
      m_model(new SplitTableModel(this)), m_view(new SplitTableView(m_model))
{
    m_network->setObjectName(QStringLiteral("splitNetwork"));
    m_network->setPlaceholderText(QStringLiteral("例如 10.0.0.0/8 或 2001:db8::/32"));
    m_network->setMaxLength(200);
    m_networkMessage->setObjectName(QStringLiteral("splitNetworkMessage"));
    m_mode->setObjectName(QStringLiteral("splitMode"));
    m_mode->addItems(
        {QStringLiteral("子网数"), QStringLiteral("前缀长度"), QStringLiteral("每个子网的主机数")});
    m_value->setObjectName(QStringLiteral("splitValue"));
    m_value->setMaxLength(60);
    m_valueMessage->setObjectName(QStringLiteral("splitValueMessage"));
    m_summary->setObjectName(QStringLiteral("splitSummary"));
    m_summary->setWordWrap(true);
    m_find->setObjectName(QStringLiteral("splitFind"));
    m_find->setPlaceholderText(QStringLiteral("子网序号、地址或网络，回车跳转"));
    m_find->setMaxLength(200);
    m_findMessage->setObjectName(QStringLiteral("splitFindMessage"));
    auto* button = new QPushButton(QStringLiteral("计算(&C)"));
    button->setObjectName(QStringLiteral("splitCompute"));

    connect(m_network, &QLineEdit::returnPressed, this, &SplitTab::compute);
    connect(m_value, &QLineEdit::returnPressed, this, &SplitTab::compute);
    connect(button, &QPushButton::clicked, this, &SplitTab::compute);
    connect(m_find, &QLineEdit::returnPressed, this, [this] { find(m_find->text()); });
    auto* findAction = new QAction(this);
    findAction->setShortcut(QKeySequence::Find);
    // The shortcut works only while focus is within this tab, so it does not fire while focus is
    // elsewhere.
    findAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(findAction, &QAction::triggered, this, [this] {
        m_find->setFocus();
        m_find->selectAll();
    });
    // The action must belong to a widget for its shortcut to take effect.
    addAction(findAction);

    auto* networkLabel = new QLabel(QStringLiteral("网络(&N)："));
    // With a buddy set, the & mnemonic in the label moves focus to the field.
    networkLabel->setBuddy(m_network);
    auto* modeLabel = new QLabel(QStringLiteral("划分依据(&M)："));
    modeLabel->setBuddy(m_mode);
    auto* findLabel = new QLabel(QStringLiteral("跳转(&F)："));
    findLabel->setBuddy(m_find);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_mode);
    modeRow->addWidget(m_value, 1);
    modeRow->addWidget(button);
    auto* form = new QFormLayout;
    form->addRow(networkLabel, m_network);
    // Rows with empty labels put each message directly under its field.
    form->addRow(QString(), m_networkMessage);
    form->addRow(modeLabel, modeRow);
    form->addRow(QString(), m_valueMessage);
    form->addRow(findLabel, m_find);
    form->addRow(QString(), m_findMessage);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_summary);
    layout->addWidget(m_view, 1);
    // Focusing the tab puts the cursor in the network field.
    setFocusProxy(m_network);
}

void SplitTab::compute()
{
    const std::optional<IpNetwork> network = ReadNetworkField(m_network, m_networkMessage);
    // Without a network, nothing else is checked.
    if (!network)
        return;
    const IpNetwork parent = *network;

    uint128 value = 0;
    const int mode = m_mode->currentIndex();
    const int bits = FamilyBits(parent.address.family);
    auto refuseValue = [this](const QString& text) {
        m_valueMessage->refuse(text);
        m_value->setFocus();
    };
    // ReadCount refuses any text that is not a whole number. 0 is let through here and refused per
    // mode below, since a prefix length of 0 is valid.
    if (!ReadCount(m_value->text(), value)) {
        refuseValue(QStringLiteral("请输入一个正整数。"));
        return;
    }
    // This is a placeholder only: every branch assigns split or returns.
    SplitOrError split = Problem();
    if (mode == ByCount) {
        if (value == 0) {
            refuseValue(QStringLiteral("子网数至少为 1。"));
            return;
        }
        split = SplitByCount(parent, value);
    } else if (mode == ByPrefix) {
        // Any length past the family's is refused by the core in the one wording of this
        // refusal, whatever the family.
        split = SplitByPrefix(parent,
                              static_cast<int>(std::min(value, static_cast<uint128>(bits + 1))));
    } else {
        if (value == 0) {
            refuseValue(QStringLiteral("主机数至少为 1。"));
            return;
        }
        split = SplitByHosts(parent, value);
    }
    if (const auto* problem = std::get_if<Problem>(&split)) {
        refuseValue(Qs(*problem));
        return;
    }
    const SplitPlan plan = std::get<SplitPlan>(split);
    // Either the twoTo128 flag or a low part above MaxRows refuses the plan, with its full count
    // in the message.
    if (plan.count.twoTo128 || plan.count.low > MaxRows) {
        refuseValue(QStringLiteral("这样会得到 %1 个子网，表格最多列出 2^64 个；请选更短的前缀。")
                        .arg(Qs(plan.count)));
        return;
    }
    m_valueMessage->clear();
    m_findMessage->clear();
    // setPlan resets the model and starts its page at the first subnet.
    m_model->setPlan(plan);
    m_view->reset();
    fitColumns(plan);
    // The host count in the summary is that of subnet 0, shown beside the single prefix
    // plan.subnetPrefix.
    const BlockHosts hosts = DescribeHosts(SplitSubnet(plan, 0));
    m_summary->setText(QStringLiteral("%1 划分为 %2 个 /%3 子网，每个子网 %4 个主机。")
                           .arg(Qs(FormatNetwork(plan.parent)), Qs(plan.count))
                           .arg(plan.subnetPrefix)
                           .arg(Qs(hosts.hosts)));
}

// Columns as wide as their texts at both ends of the split, where the widest are (the last
// subnet's address has the most digits and no run of zeros to shorten).
void SplitTab::fitColumns(const SplitPlan& plan)
{
    QList<int> natural;
    QList<int> least;
    // The model's total row count picks the last subnet to measure.
    NaturalWidths(m_view->table(), plan, m_model->total(), natural, least);
    m_view->setColumnWidths(natural, least);
}

void SplitTab::NaturalWidths(const QTableView* table, const SplitPlan& plan, uint128 total,
                             QList<int>& natural, QList<int>& least)
{
    const QFontMetrics metrics = table->fontMetrics();
    // Only the first and last subnets are formatted, in the table's display form, whatever the
    // plan's size.
    const QList<QStringList> samples{SplitTableModel::DisplayCells(plan, 0),
                                     SplitTableModel::DisplayCells(plan, total - 1)};
    // Two M widths are added to every column as padding.
    const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
    natural.clear();
    least.clear();
    for (int column = 0; column < SplitTableModel::ColumnCount; ++column) {
        const int header = metrics.horizontalAdvance(
            table->model()->headerData(column, Qt::Horizontal).toString());
        int width = header;
        for (const QStringList& sample : samples)
            width = std::max(width, metrics.horizontalAdvance(sample[column]));
        natural.append(width + padding);
        // A number is never cut; an address keeps its header's width and a few characters.
        const bool address = column != SplitTableModel::Number && column != SplitTableModel::Hosts;
        least.append(
            address ? std::max(header, metrics.horizontalAdvance(QStringLiteral("8888:…:8888"))) +
                          padding
                    : width + padding);
    }
}

int SplitTab::TableWidthForIpv6(const QTableView* table)
{
    // A /32 in /64s: the widest row an IPv6 split commonly has.
    const NetworkOrError parsed = ParseNetwork("2001:db8::/32");
    // A /32 cut into /64s has 2^32 subnets, so count.low is 4294967296 and the last sampled row is
    // index 4294967295.
    const SplitOrError split = SplitByPrefix(std::get<AddressInNetwork>(parsed).network, 64);
    const SplitPlan& plan = std::get<SplitPlan>(split);
    QList<int> natural;
    QList<int> least;
    NaturalWidths(table, plan, plan.count.low, natural, least);
    // Only the natural widths are summed: the width wanted, not the least one allowed.
    int width = 0;
    for (const int w : natural)
        width += w;
    return width;
}

bool SplitTab::find(const QString& query)
{
    // find works on the plan currently in the model, not on the inputs as they are typed now.
    const std::optional<SplitPlan>& plan = m_model->plan();
    if (!plan) {
        m_findMessage->refuse(QStringLiteral("请先计算划分。"));
        return false;
    }
    uint128 number = 0;
    // Text is tried as a subnet number first, so anything ReadCount accepts is never taken as an
    // address.
    if (ReadCount(query, number)) {
        // With 4 subnets, 0 and 5 are refused; the message names the count from plan->count.
        if (number == 0 || number > m_model->total()) {
            m_findMessage->refuse(
                QStringLiteral("子网序号应在 1 到 %1 之间。").arg(Qs(plan->count)));
            return false;
        }
        m_findMessage->clear();
        // Numbers start at 1, rows at 0.
        m_view->selectRow(number - 1);
        return true;
    }
    // A network, as the table shows them, stands for its first address: its own row, or the row
    // of the larger subnet that holds it.
    const std::string typed = Typed(query);
    IpAddress address;
    QString asked;
    // A slash is what tells a network from an address.
    if (typed.find('/') != std::string::npos) {
        const NetworkOrError network = ParseNetwork(typed);
        if (const auto* problem = std::get_if<Problem>(&network)) {
            m_findMessage->refuse(Qs(*problem));
            return false;
        }
        address = std::get<AddressInNetwork>(network).network.address;
        asked = Qs(FormatNetwork(std::get<AddressInNetwork>(network).network));
    } else {
        const AddressOrError parsed = ParseAddress(typed);
        if (const auto* problem = std::get_if<Problem>(&parsed)) {
            m_findMessage->refuse(Qs(*problem));
            return false;
        }
        address = std::get<IpAddress>(parsed);
        asked = Qs(address);
    }
    // No index means the address lies outside the plan's parent network, as the message says.
    const std::optional<uint128> index = SplitIndexOf(*plan, address);
    if (!index) {
        m_findMessage->refuse(
            QStringLiteral("%1 不在 %2 内。").arg(asked, Qs(FormatNetwork(plan->parent))));
        return false;
    }
    m_findMessage->clear();
    m_view->selectRow(*index);
    return true;
}

ExportTable SplitTab::exportTable() const
{
    ExportTable table;
    table.header = {QStringLiteral("序号"),         QStringLiteral("网络"),
                    QStringLiteral("前缀"),         QStringLiteral("第一个主机"),
                    QStringLiteral("最后一个主机"), QStringLiteral("广播地址"),
                    QStringLiteral("主机数")};
    table.fieldNames = FieldList(fields::kSplitSubnet);
    if (const std::optional<SplitPlan>& plan = m_model->plan()) {
        const uint128 total = m_model->total();
        // rows is capped at INT64_MAX, while exactRows keeps the full count.
        table.rows =
            total > static_cast<uint128>(INT64_MAX) ? INT64_MAX : static_cast<qint64>(total);
        table.exactRows = AddressCount{total};
        // The lambda holds its own copy of the plan, so it still yields the same rows after a
        // later compute. Its rows come from Cells: network and prefix sit in separate columns,
        // matching the seven titles above, and the broadcast cell is empty where the table shows a
        // dash.
        table.row = [plan = *plan](qint64 row) {
            return SplitTableModel::Cells(plan, static_cast<uint128>(row));
        };
    }
    return table;
}

void SplitTab::saveInputs(QSettings& settings) const
{
    // The mode is kept as its combo index.
    settings.setValue(QStringLiteral("split/network"), m_network->text());
    settings.setValue(QStringLiteral("split/mode"), m_mode->currentIndex());
    settings.setValue(QStringLiteral("split/value"), m_value->text());
}

void SplitTab::loadInputs(const QSettings& settings)
{
    m_network->setText(settings.value(QStringLiteral("split/network")).toString());
    m_mode->setCurrentIndex(
        std::clamp(settings.value(QStringLiteral("split/mode"), 0).toInt(), 0, 2));
    m_value->setText(settings.value(QStringLiteral("split/value")).toString());
}

} // namespace quorvel::planner
