/*
 * A tab that parses one address with a prefix or a mask and shows what DescribeAddress reports
 * about it. compute parses the input, and show fills one label per field plus two rich-text bit
 * rows. show then keeps the result in m_info for exportTable and signals resultReplaced. Captions,
 * FieldNames and the cell lists are read by the same index everywhere. A failed parse only shows
 * the refusal and leaves the last result in place.
 */
#include "InfoTab.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "AddressKindText.h"
#include "FieldMessage.h"
#include "PlannerText.h"
#include "ReadableColours.h"
#include "classless/FieldNames.h"

namespace quorvel::planner {

namespace {

// Each index here must match FieldNames and the order of Cells, because every loop indexes them
// together up to FieldCount.
const char* const Captions[] = {"地址",   "网络",     "前缀",       "子网掩码",
                                "反掩码", "广播地址", "第一个主机", "最后一个主机",
                                "主机数", "类别",     "用途"};
constexpr auto& FieldNames = fields::kAddressInfo;
constexpr int FieldCount = static_cast<int>(FieldNames.size());

// Absent values (no broadcast, no class, no kind) come back as empty cells; ShownCells fills the
// ones the window words.
QStringList Cells(const AddressInfo& info)
{
    const BlockHosts& hosts = info.hosts;
    return {Qs(info.address),
            Qs(info.network.address),
            QString::number(info.network.prefix),
            Qs(FormatMask(info.netmask)),
            Qs(FormatMask(info.wildcard)),
            hosts.broadcast ? Qs(*hosts.broadcast) : QString(),
            Qs(hosts.firstHost),
            Qs(hosts.lastHost),
            Qs(hosts.hosts),
            info.addressClass ? QString(QLatin1Char(*info.addressClass)) : QString(),
            info.kind ? Qs(info.kind->key) : QString()};
}

// The cells in the words the window shows them, for the window and for copy and save alike; the
// network goes without its prefix, which has a column of its own.
QStringList ShownCells(const AddressInfo& info)
{
    QStringList cells = Cells(info);
    if (info.kind) {
        // Index 10 is the kind. The key from Cells is replaced by its readable name, with the RFC,
        // when given, in full-width parentheses.
        cells[10] = Qs(AddressKindName(info.kind->kind));
        if (!info.kind->rfc.empty())
            cells[10] += QStringLiteral("（%1）").arg(Qs(info.kind->rfc));
    }
    // Index 5 is the broadcast and index 9 the class. Both get a word in place of an empty cell.
    if (cells[5].isEmpty())
        cells[5] = QStringLiteral("无");
    if (cells[9].isEmpty())
        cells[9] = QStringLiteral("无");
    return cells;
}

// Bits in octets (IPv4) or hextets (IPv6), the network part and the host part in two colours
// that read on the palette's background; IPv6 takes two lines of 64 bits.
QString BitsHtml(const IpAddress& address, int prefix, const QPalette& palette)
{
    const std::string bits = AddressBits(address);
    const bool v4 = address.family == Family::V4;
    const int group = v4 ? 8 : 16;
    const QChar separator = v4 ? QLatin1Char('.') : QLatin1Char(':');
    QString html;
    bool inNetwork = true;
    html += QStringLiteral("<span style=\"color:%1\">").arg(NetworkBitColour(palette).name());
    for (int i = 0; i < static_cast<int>(bits.size()); ++i) {
        // The separator goes in before the colour switch. So a prefix on a group boundary, such as
        // /24, leaves the dot in the network colour, while /26 switches two bits into the fourth
        // octet.
        if (i > 0 && i % group == 0)
            html += (!v4 && i == 64) ? QStringLiteral("<br>") : QString(separator);
        // A prefix of 0 opens with an empty network span. A prefix equal to the full length never
        // switches, so every bit is in the network colour.
        if (inNetwork && i == prefix) {
            html += QStringLiteral("</span><span style=\"color:%1\">")
                        .arg(HostBitColour(palette).name());
            inNetwork = false;
        }
        html += QLatin1Char(bits[static_cast<std::size_t>(i)]);
    }
    html += QStringLiteral("</span>");
    return html;
}

NetworkOrError Parse(const QString& text)
{
    const std::string typed = Typed(text);
    // "address mask", as the main window's reverse calculation takes them.
    const auto space = typed.find_first_of(" \t");
    // Whitespace splits the address from a mask. The mask starts at the first non-blank character
    // after it, so several spaces or tabs between the two are accepted.
    if (space != std::string::npos) {
        const auto rest = typed.find_first_not_of(" \t", space);
        return ParseAddressAndMask(std::string_view(typed).substr(0, space),
                                   std::string_view(typed).substr(rest));
    }
    return ParseNetwork(typed, true);
}

} // namespace

InfoTab::InfoTab(QWidget* parent)
    : PlannerTab(parent), m_input(new QLineEdit), m_message(new FieldMessage), m_bits(new QLabel),
      m_maskBits(new QLabel)
{
    m_input->setObjectName(QStringLiteral("infoInput"));
    m_input->setPlaceholderText(
        QStringLiteral("例如 192.168.1.77/26、10.0.0.1 255.0.0.0 或 2001:db8::1/48"));
    m_input->setMaxLength(200);
    m_message->setObjectName(QStringLiteral("infoMessage"));
    auto* button = new QPushButton(QStringLiteral("计算(&C)"));
    button->setObjectName(QStringLiteral("infoCompute"));
    connect(m_input, &QLineEdit::returnPressed, this, &InfoTab::compute);
    connect(button, &QPushButton::clicked, this, &InfoTab::compute);

    auto* inputRow = new QHBoxLayout;
    auto* inputLabel = new QLabel(QStringLiteral("地址(&A)："));
    inputLabel->setBuddy(m_input);
    inputRow->addWidget(inputLabel);
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(button);

    auto* form = new QFormLayout;
    // The labels go into m_values in field order, so show can fill them by the cells' indices.
    for (int i = 0; i < FieldCount; ++i) {
        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("info_") + FieldName(FieldNames[i]));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        form->addRow(QString::fromUtf8(Captions[i]) + QStringLiteral("："), value);
        m_values.append(value);
    }
    m_bits->setObjectName(QStringLiteral("infoBits"));
    m_maskBits->setObjectName(QStringLiteral("infoMaskBits"));
    for (QLabel* bits : {m_bits, m_maskBits}) {
        bits->setTextFormat(Qt::RichText);
        bits->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        bits->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    form->addRow(QStringLiteral("地址（二进制）："), m_bits);
    form->addRow(QStringLiteral("掩码（二进制）："), m_maskBits);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputRow);
    layout->addWidget(m_message);
    layout->addLayout(form);
    layout->addStretch(1);
    // Focusing the tab puts the keyboard straight into the address field.
    setFocusProxy(m_input);
}

void InfoTab::compute()
{
    const NetworkOrError parsed = Parse(m_input->text());
    if (const auto* problem = std::get_if<Problem>(&parsed)) {
        m_message->refuse(Qs(*problem));
        m_input->setFocus();
        return;
    }
    m_message->clear();
    // show runs only after a successful parse, so a refusal leaves the shown values and m_info
    // untouched.
    show(DescribeAddress(std::get<AddressInNetwork>(parsed)));
}

void InfoTab::show(const AddressInfo& info)
{
    m_info = info;
    QStringList cells = ShownCells(info);
    // The window shows the network with its prefix. Export keeps ShownCells' bare address, because
    // the prefix has its own column there.
    cells[1] = Qs(FormatNetwork(info.network));
    for (int i = 0; i < FieldCount; ++i)
        m_values[i]->setText(cells[i]);
    m_bits->setText(BitsHtml(info.address, info.network.prefix, m_bits->palette()));
    // The mask's bits are split at the same prefix, so its ones and zeros take the two colours.
    m_maskBits->setText(BitsHtml(info.netmask, info.network.prefix, m_maskBits->palette()));
    // m_info is set before the signal, so a listener that exports at once sees the new result.
    emit resultReplaced();
}

ExportTable InfoTab::exportTable() const
{
    ExportTable table;
    for (int i = 0; i < FieldCount; ++i) {
        table.header << QString::fromUtf8(Captions[i]);
        table.fieldNames << FieldName(FieldNames[i]);
    }
    // Without a result the table keeps its header but has no rows.
    if (m_info) {
        table.rows = 1;
        // The lambda holds its own copy of the info, so a later compute does not change a table
        // already handed out. It ignores the row index, since there is only one row.
        table.row = [info = *m_info](qint64) { return ShownCells(info); };
    }
    return table;
}

void InfoTab::saveInputs(QSettings& settings) const
{
    settings.setValue(QStringLiteral("info/address"), m_input->text());
}

void InfoTab::loadInputs(const QSettings& settings)
{
    m_input->setText(settings.value(QStringLiteral("info/address")).toString());
}

} // namespace quorvel::planner
