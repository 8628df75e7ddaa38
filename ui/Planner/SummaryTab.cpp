#include "SummaryTab.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "BackgroundJob.h"
#include "FieldMessage.h"
#include "NetworkListEdit.h"
#include "PlannerText.h"
#include "SummaryModel.h"
#include "planning/FieldNames.h"
#include "planning/PlanLines.h"
#include "text/LineSplitter.h"

namespace quorvel::planner {

namespace {

// Pasted text is bounded: more lines than this are refused rather than read.
constexpr std::size_t MaxLines = 2'000'000;
constexpr qsizetype MaxKeptText = 1 << 20;
constexpr int ProblemsShown = 5;

struct Reading {
    std::vector<IpNetwork> networks;
    QStringList problems; // the first few, by line number
    std::size_t problemCount = 0;
    std::size_t lines = 0;
};

// Reads the lines, telling progress and giving up as soon as the computation is not wanted.
std::optional<Reading> ReadLines(const QByteArray& text, JobControl& control)
{
    Reading reading;
    const std::string_view all(text.constData(), static_cast<std::size_t>(text.size()));
    std::size_t done = 0; // bytes read, for the progress bar
    bool cancelled = false;
    ForEachLine(all, [&](std::string_view line, std::size_t number) {
        reading.lines = number;
        if (number > MaxLines)
            return false;
        done += line.size() + 1;
        if (auto read = ReadNetworkLine(line)) {
            if (auto* problem = std::get_if<Problem>(&*read)) {
                problem->line = number;
                if (reading.problemCount++ < ProblemsShown)
                    reading.problems << Qs(*problem);
            } else {
                reading.networks.push_back(std::get<IpNetwork>(*read));
            }
        }
        if ((number & 0xFFF) == 0) {
            if (control.cancelled()) {
                cancelled = true;
                return false;
            }
            control.setProgress(static_cast<int>(800.0 * static_cast<double>(done) /
                                                 static_cast<double>(all.size())));
        }
        return true;
    });
    if (cancelled)
        return std::nullopt;
    return reading;
}

} // namespace

SummaryTab::SummaryTab(QWidget* parent)
    : PlannerTab(parent), m_input(new NetworkListEdit), m_held(new QLabel),
      m_release(new QPushButton(QStringLiteral("清除列表"))), m_message(new FieldMessage),
      m_progress(new QProgressBar), m_cancel(new QPushButton(QStringLiteral("取消"))),
      m_supernet(new QLabel), m_model(new SummaryModel(this)), m_result(new QTableView),
      m_job(new BackgroundJob(this))
{
    m_input->setObjectName(QStringLiteral("summaryInput"));
    m_input->setPlaceholderText(QStringLiteral(
        "每行一个网络或地址，例如\n10.0.0.0/24\n10.0.1.0/24\n# 以 # 开头的行是注释"));
    m_input->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_input->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_input->setTabChangesFocus(true);
    m_input->installEventFilter(this);
    m_input->setToolTip(QStringLiteral("Ctrl+Enter 计算"));
    m_held->setObjectName(QStringLiteral("summaryHeld"));
    m_held->setWordWrap(true);
    m_held->setVisible(false);
    m_release->setObjectName(QStringLiteral("summaryRelease"));
    m_release->setVisible(false);
    connect(m_release, &QPushButton::clicked, m_input, &NetworkListEdit::releasePaste);
    connect(m_input, &NetworkListEdit::heldChanged, this, [this](qsizetype lines) {
        m_held->setText(
            QStringLiteral("已粘贴 %1 行，这里只显示前 %2 行；按“清除列表”后可以重新输入。")
                .arg(lines)
                .arg(NetworkListEdit::LinesShown));
        m_held->setVisible(lines > 0);
        m_release->setVisible(lines > 0);
    });
    m_message->setObjectName(QStringLiteral("summaryMessage"));
    m_progress->setObjectName(QStringLiteral("summaryProgress"));
    m_cancel->setObjectName(QStringLiteral("summaryCancel"));
    m_supernet->setObjectName(QStringLiteral("summarySupernet"));
    m_supernet->setWordWrap(true);
    m_supernet->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setObjectName(QStringLiteral("summaryResult"));
    m_result->setModel(m_model);
    m_result->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_result->verticalHeader()->setDefaultSectionSize(m_result->fontMetrics().height() + 6);
    m_result->horizontalHeader()->setStretchLastSection(true);
    m_result->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* compute = new QPushButton(QStringLiteral("计算"));
    compute->setObjectName(QStringLiteral("summaryCompute"));
    connect(compute, &QPushButton::clicked, this, &SummaryTab::compute);
    QHBoxLayout* const progressRow = ShowWhileRunning(m_job, m_progress, m_cancel);

    auto* inputLabel = new QLabel(QStringLiteral("网络列表(&L)："));
    inputLabel->setBuddy(m_input);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(inputLabel);
    leftLayout->addWidget(m_input, 1);
    leftLayout->addWidget(m_held);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_release);
    buttonRow->addStretch(1);
    buttonRow->addWidget(compute);
    leftLayout->addLayout(buttonRow);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new QLabel(QStringLiteral("最小 CIDR 列表：")));
    rightLayout->addWidget(m_result, 1);
    rightLayout->addWidget(m_supernet);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_message);
    layout->addLayout(progressRow);
    setFocusProxy(m_input);
}

SummaryTab::~SummaryTab() = default;

void SummaryTab::compute()
{
    QByteArray text = m_input->listText();
    m_job->start([this, text = std::move(text)](JobControl& control) -> BackgroundJob::Deliver {
        std::optional<Reading> reading = ReadLines(text, control);
        if (!reading)
            return {};
        if (reading->lines > MaxLines)
            return [this] {
                m_message->refuse(QStringLiteral("最多汇总 %1 行，请分批粘贴。").arg(MaxLines));
            };
        QStringList problems = reading->problems;
        if (reading->problemCount > static_cast<std::size_t>(reading->problems.size()))
            problems << QStringLiteral("……共有 %1 行无法读取。").arg(reading->problemCount);
        const std::size_t read = reading->networks.size();
        // Each family is summarised on its own, IPv4 first: a list of both is two lists.
        std::vector<IpNetwork>& networks = reading->networks;
        const auto v6 = std::partition(networks.begin(), networks.end(), [](const IpNetwork& n) {
            return n.address.family == Family::V4;
        });
        std::vector<std::vector<IpNetwork>> families;
        std::vector<IpNetwork> ipv6(std::make_move_iterator(v6),
                                    std::make_move_iterator(networks.end()));
        networks.erase(v6, networks.end());
        if (!networks.empty() || ipv6.empty())
            families.push_back(std::move(networks));
        if (!ipv6.empty())
            families.push_back(std::move(ipv6));
        auto summaries = std::make_shared<SummaryModel::Summaries>();
        for (std::vector<IpNetwork>& family : families) {
            SummaryOrError summarized = Summarize(std::move(family));
            if (const auto* problem = std::get_if<Problem>(&summarized)) {
                problems << Qs(*problem);
                return [this, problems] { m_message->refuse(problems.join(QLatin1Char('\n'))); };
            }
            summaries->push_back(std::move(std::get<Summary>(summarized)));
        }
        control.setProgress(1000);
        return [this, summaries = std::shared_ptr<const SummaryModel::Summaries>(summaries),
                problems, read] {
            m_model->setSummaries(summaries);
            m_result->resizeColumnsToContents();
            QString text = QStringLiteral("读入 %1 个网络，汇总为 %2 个。")
                               .arg(read)
                               .arg(SummaryModel::RowCount(*summaries));
            QStringList supernets;
            for (const Summary& summary : *summaries) {
                const QString family =
                    summaries->size() > 1
                        ? (summary.supernet.address.family == Family::V4 ? QStringLiteral("IPv4 ")
                                                                         : QStringLiteral("IPv6 "))
                        : QString();
                supernets << QStringLiteral("%1覆盖全部的超网：%2，比汇总多 %3 个地址")
                                 .arg(family, Qs(FormatNetwork(summary.supernet)),
                                      Qs(summary.extra));
            }
            m_supernet->setText(text + supernets.join(QStringLiteral("；")) + QStringLiteral("。"));
            if (problems.isEmpty())
                m_message->clear();
            else
                m_message->refuse(problems.join(QLatin1Char('\n')) +
                                  QStringLiteral("\n其余的行已汇总。"));
        };
    });
}

bool SummaryTab::eventFilter(QObject* watched, QEvent* event)
{
    // Enter starts a new line in a list; Ctrl+Enter computes.
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            compute();
            return true;
        }
    }
    return PlannerTab::eventFilter(watched, event);
}

ExportTable SummaryTab::exportTable() const
{
    // As the command-line tool writes it: one row per block, the supernet and the addresses it
    // adds on every row.
    ExportTable table;
    table.header = {QStringLiteral("网络"), QStringLiteral("超网"),
                    QStringLiteral("超网多出的地址数")};
    table.fieldNames = FieldList(fields::kSummary);
    if (const std::shared_ptr<const SummaryModel::Summaries>& summaries = m_model->summaries()) {
        table.rows = static_cast<qint64>(SummaryModel::RowCount(*summaries));
        table.row = [summaries](qint64 row) {
            const auto [summary, block] =
                SummaryModel::At(*summaries, static_cast<std::size_t>(row));
            return QStringList{Qs(FormatNetwork(summary->networks[block])),
                               Qs(FormatNetwork(summary->supernet)), Qs(summary->extra)};
        };
    }
    return table;
}

void SummaryTab::saveInputs(QSettings& settings) const
{
    const QByteArray text = m_input->listText();
    if (text.size() <= MaxKeptText)
        settings.setValue(QStringLiteral("summary/networks"), QString::fromUtf8(text));
    else
        settings.remove(QStringLiteral("summary/networks"));
}

void SummaryTab::loadInputs(const QSettings& settings)
{
    m_input->releasePaste();
    m_input->pasteText(settings.value(QStringLiteral("summary/networks")).toString());
}

} // namespace quorvel::planner
