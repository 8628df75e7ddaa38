/*
 * Plans VLSM subnets: a parent network typed in a field and a table of named host counts are split
 * into blocks, shown as a result table, a summary line and an address map. Each slow step runs on
 * a BackgroundJob. The worker gets copies of what it needs, and the closure it returns is what
 * touches the widgets. m_job plans, m_pasteJob reads large pastes and m_keptJob reads back
 * requirements kept by saveInputs; saveInputs skips the requirements while m_keptJob runs. The
 * requirements model records its edits on m_undoStack, and the map shares the result table's
 * selection model, so both views show the same current block.
 */
#include "VlsmTab.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

#include "AddressMap.h"
#include "common/BackgroundJob.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "FieldMessage.h"
#include "KeptText.h"
#include "MapWords.h"
#include "Messages.h"
#include "PlannerText.h"
#include "RequirementsModel.h"
#include "RequirementsView.h"
#include "VlsmResultModel.h"
#include "plan/PlanFromVlsm.h"
#include "classless/FieldNames.h"

namespace quorvel::planner {

namespace {

// A long list of unreadable rows is cut so that the message stays readable.
constexpr qsizetype ProblemsShown = 5;
// Pastes of fewer lines are read on the window's thread.
constexpr qsizetype PastedInPlace = 5000;

// Every row gets one fixed height of font height plus 6 pixels (a 14-pixel font gives 20-pixel
// rows), so the view never sizes rows one by one. With word wrap off, each cell stays on one line.
void FixRowHeights(QTableView* table)
{
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
}

// The rows a selection touches, as it holds them: a range per block selected, not an index per
// cell, so that Ctrl+A on 100,000 rows is one range.
std::vector<RowRange> RowRangesOf(const QItemSelection& selection)
{
    // One entry per selected block, so a selection of 3 separate blocks reserves exactly 3 ranges.
    std::vector<RowRange> ranges;
    ranges.reserve(static_cast<std::size_t>(selection.size()));
    for (const QItemSelectionRange& range : selection)
        ranges.push_back({range.top(), range.bottom()});
    return ranges;
}

// An action of the table's own, for keys that mean something else in the other fields.
void AddTableAction(QTableView* table, const QList<QKeySequence>& keys,
                    const std::function<void()>& run)
{
    // Parented to the table, the action is deleted with it.
    auto* action = new QAction(table);
    action->setShortcuts(keys);
    // A widget shortcut fires only while the table itself has the focus, so an open cell editor
    // keeps its own Ctrl+Z.
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, table, run);
    table->addAction(action);
}

} // namespace

// The two item models, the jobs and the undo stack are parented to the tab; the other widgets are
// created unparented and taken over by the layouts built at the end.
VlsmTab::VlsmTab(const Services& services, QWidget* parent)
    : PlannerTab(parent), m_services(services), m_network(new QLineEdit),
      m_networkMessage(new FieldMessage), m_requirementsModel(new RequirementsModel(this)),
      m_requirements(new RequirementsView), m_message(new FieldMessage),
      m_progress(new QProgressBar), m_cancel(new QPushButton(QStringLiteral("取消(&X)"))),
      m_summary(new QLabel), m_map(new AddressMap), m_resultModel(new VlsmResultModel(this)),
      m_result(new QTableView), m_job(new BackgroundJob(this)), m_pasteJob(new BackgroundJob(this)),
      m_keptJob(new BackgroundJob(this)), m_undoStack(new QUndoStack(this))
{
    m_network->setObjectName(QStringLiteral("vlsmNetwork"));
    m_network->setPlaceholderText(QStringLiteral("例如 192.168.0.0/22"));
    m_network->setMaxLength(200);
    m_networkMessage->setObjectName(QStringLiteral("vlsmNetworkMessage"));
    m_requirements->setObjectName(QStringLiteral("vlsmRequirements"));
    // The model pushes its edits, pastes and row changes onto this stack, which the Ctrl+Z and
    // Ctrl+Y table actions below drive.
    m_requirementsModel->setUndoStack(m_undoStack);
    m_requirements->setModel(m_requirementsModel);
    // While a cell is edited its editor has its own undo; these act on the table's rows.
    AddTableAction(m_requirements, {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                   [this] { m_undoStack->undo(); });
    AddTableAction(
        m_requirements,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [this] { m_undoStack->redo(); });
    // eventFilter takes Paste, Enter, Insert and Delete while the table has the focus.
    m_requirements->installEventFilter(this);
    m_requirements->setToolTip(QStringLiteral(
        "Insert 添加一行，Delete 删除所选行，Ctrl+V 粘贴电子表格中的“名称、主机数”两列"));
    FixRowHeights(m_requirements);
    m_message->setObjectName(QStringLiteral("vlsmMessage"));
    m_progress->setObjectName(QStringLiteral("vlsmProgress"));
    m_cancel->setObjectName(QStringLiteral("vlsmCancel"));
    m_summary->setObjectName(QStringLiteral("vlsmSummary"));
    m_summary->setWordWrap(true);
    m_result->setObjectName(QStringLiteral("vlsmResult"));
    m_result->setModel(m_resultModel);
    m_result->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection keeps one current block, which the map shares through the selection model
    // set below.
    m_result->setSelectionMode(QAbstractItemView::SingleSelection);
    // The result is read with the arrow keys; Tab goes on to the next control.
    m_result->setTabKeyNavigation(false);
    // Each new plan is shown from its first block, whatever was scrolled to in the last one.
    connect(m_resultModel, &QAbstractItemModel::modelReset, m_result, [this] {
        m_result->scrollToTop();
        m_result->horizontalScrollBar()->setValue(0);
    });
    FixRowHeights(m_result);

    auto* compute = new QPushButton(QStringLiteral("计算(&C)"));
    compute->setObjectName(QStringLiteral("vlsmCompute"));
    auto* add = new QPushButton(QStringLiteral("添加(&A)"));
    add->setObjectName(QStringLiteral("vlsmAdd"));
    auto* remove = new QPushButton(QStringLiteral("删除(&D)"));
    remove->setObjectName(QStringLiteral("vlsmRemove"));
    auto* paste = new QPushButton(QStringLiteral("粘贴(&P)"));
    paste->setObjectName(QStringLiteral("vlsmPaste"));
    auto* saveMap = new QPushButton(QStringLiteral("保存地址图(&M)…"));
    saveMap->setObjectName(QStringLiteral("vlsmSaveMap"));
    auto* asPlan = new QPushButton(QStringLiteral("在地址规划中打开(&O)"));
    asPlan->setObjectName(QStringLiteral("vlsmOpenPlan"));

    // Enter in the network field and the compute button start the same planning run.
    connect(m_network, &QLineEdit::returnPressed, this, &VlsmTab::compute);
    connect(compute, &QPushButton::clicked, this, &VlsmTab::compute);
    connect(add, &QPushButton::clicked, this, &VlsmTab::addRow);
    connect(remove, &QPushButton::clicked, this, &VlsmTab::removeRows);
    connect(paste, &QPushButton::clicked, this, &VlsmTab::pasteClipboard);
    connect(saveMap, &QPushButton::clicked, this, &VlsmTab::saveMap);
    connect(asPlan, &QPushButton::clicked, this, &VlsmTab::openAsPlan);
    // Only the planning job gets a progress bar and cancel button; the paste and kept-reading jobs
    // report through notes in m_message.
    QHBoxLayout* const progressRow = ShowWhileRunning(m_job, m_progress, m_cancel);
    // The map is a second view of the result: a block clicked there is the table's current row.
    m_map->setSelectionModel(m_result->selectionModel());
    // A block chosen on the map becomes current here, and the table scrolls to it; an invalid
    // index, such as after a reset, is ignored.
    connect(m_result->selectionModel(), &QItemSelectionModel::currentChanged, m_result,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_result->scrollTo(current);
            });

    auto* networkLabel = new QLabel(QStringLiteral("父网络(&N)："));
    networkLabel->setBuddy(m_network);
    auto* networkRow = new QHBoxLayout;
    networkRow->addWidget(networkLabel);
    networkRow->addWidget(m_network, 1);
    networkRow->addWidget(compute);

    auto* requirementsLabel = new QLabel(QStringLiteral("需求(&R)："));
    requirementsLabel->setBuddy(m_requirements);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(paste);
    buttons->addStretch(1);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(requirementsLabel);
    leftLayout->addWidget(m_requirements, 1);
    leftLayout->addLayout(buttons);

    auto* mapRow = new QHBoxLayout;
    mapRow->addWidget(m_map, 1);
    auto* mapButtons = new QVBoxLayout;
    mapButtons->addWidget(saveMap);
    mapButtons->addWidget(asPlan);
    mapButtons->addStretch(1);
    mapRow->addLayout(mapButtons);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_summary);
    rightLayout->addLayout(mapRow);
    rightLayout->addWidget(m_result, 1);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(networkRow);
    layout->addWidget(m_networkMessage);
    layout->addWidget(m_message);
    layout->addLayout(progressRow);
    layout->addWidget(splitter, 1);
    // Focusing the tab puts the cursor in the network field.
    setFocusProxy(m_network);
}

VlsmTab::~VlsmTab() = default;

void VlsmTab::compute()
{
    // With no readable network, nothing is planned and the current result stays shown.
    const std::optional<IpNetwork> network = ReadNetworkField(m_network, m_networkMessage);
    if (!network)
        return;
    // The worker gets its own copy of the network and rows, so it never reads the model while the
    // user edits it.
    const IpNetwork parent = *network;
    // The rows are shared, not copied: QString is copy-on-write.
    std::vector<RequirementsModel::Row> rows = m_requirementsModel->rows();
    m_job->start(
        [this, parent, rows = std::move(rows)](JobControl& control) -> BackgroundJob::Deliver {
            RequirementsModel::Reading reading = RequirementsModel::Read(rows);
            // A cancelled run delivers nothing, so the previous result and message stay as they
            // were.
            if (control.cancelled())
                return {};
            // Unreadable rows are reported before the empty-table check, so a table of only bad
            // rows names its problems instead of asking for requirements.
            if (!reading.problems.empty())
                return [this, problems = reading.problems] { showProblems(problems); };
            if (reading.requirements.empty())
                return [this] {
                    m_message->refuse(QStringLiteral("请至少填写一个需求（名称和主机数）。"));
                    m_requirements->setFocus();
                };
            // Progress runs up to 1000: 300 once the rows are read, 1000 once the plan is made.
            control.setProgress(300);
            quorvel::VlsmResult planned = PlanVlsm(parent, reading.requirements);
            control.setProgress(1000);
            // PlanVlsm yields one of three outcomes: a Problem, a shortfall naming the requirement
            // that did not fit, or a finished plan.
            if (const auto* problem = std::get_if<Problem>(&planned))
                return [this, text = Qs(*problem)] { m_message->refuse(text); };
            if (const auto* shortfall = std::get_if<VlsmShortfall>(&planned)) {
                // k indexes the read requirements; rowOf maps it back to its table row, counted
                // from 0. So requirement 2, read from table row 4, is reported as row 5.
                const std::size_t k = shortfall->requirement;
                const QString text =
                    Qs(ShortfallProblem(*shortfall, reading.requirements[k], parent,
                                        static_cast<std::size_t>(reading.rowOf[k]) + 1));
                return [this, text] { m_message->refuse(text); };
            }
            // Built as mutable in the worker, then handed over as pointer-to-const, so the result
            // model, the map and export all share one copy that no longer changes.
            auto result = std::make_shared<PlannedVlsm>();
            result->plan = std::move(std::get<VlsmPlan>(planned));
            result->requirements = std::move(reading.requirements);
            result->segments = LayOutMap(result->plan);
            return [this, result = std::shared_ptr<const PlannedVlsm>(std::move(result))] {
                // The clear comes first, so a refusal left over from the last run does not stay
                // beside the new result.
                m_message->clear();
                m_resultModel->setResult(result);
                // Measures only the rows in sight, so a long plan costs no more than a short one.
                m_result->resizeColumnsToContents();
                // The map gets the same pointer as the table model, so its blocks and the table's
                // rows match one to one.
                m_map->setResult(result);
                // The arguments fill %1 to %5 in order: the parent, the subnet count, used and
                // unused addresses, then the number of free blocks.
                m_summary->setText(
                    QStringLiteral("%1：%2 个子网，已用 %3 个地址，剩余 %4 个地址（%5 个空闲块）。")
                        .arg(Qs(FormatNetwork(result->plan.parent)))
                        .arg(result->plan.allocations.size())
                        .arg(Qs(result->plan.used), Qs(result->plan.unused))
                        .arg(result->plan.free.size()));
            };
        });
}

void VlsmTab::showProblems(const QStringList& problems)
{
    // At most 5 problems are listed; with 8, the first 5 show and a last line counts the other 3.
    QStringList shown = problems.mid(0, ProblemsShown);
    if (problems.size() > ProblemsShown)
        shown << QStringLiteral("……另有 %1 行无法读取。").arg(problems.size() - ProblemsShown);
    m_message->refuse(shown.join(QLatin1Char('\n')));
}

void VlsmTab::pasteText(const QString& text)
{
    // A paste with no unreadable lines clears any earlier refusal.
    auto show = [this](const QStringList& problems) {
        if (problems.isEmpty())
            m_message->clear();
        else
            showProblems(problems);
    };
    // A few thousand lines are read at once; a whole spreadsheet is read off the window's thread
    // and its rows added when they are ready.
    if (text.count(QLatin1Char('\n')) < PastedInPlace) {
        // Up to 4,999 newlines are parsed and appended here, on the window's thread.
        show(m_requirementsModel->appendLines(text));
        return;
    }
    // The note stays until the delivered rows replace it with the problems or clear it.
    m_message->note(QStringLiteral("正在读取粘贴的内容…"));
    // The worker only parses the copied text; the model is changed only in the delivered closure.
    m_pasteJob->start([this, text, show](JobControl&) -> BackgroundJob::Deliver {
        auto pasted =
            std::make_shared<RequirementsModel::Pasted>(RequirementsModel::ParseLines(text));
        return [this, pasted, show] {
            // The row count is taken when the rows arrive, so rows typed meanwhile stay before the
            // pasted ones. problemsFrom(at) then looks only at the new rows.
            const int at = m_requirementsModel->rowCount();
            m_requirementsModel->appendRows(std::move(pasted->rows));
            show(m_requirementsModel->problemsFrom(at));
        };
    });
}

void VlsmTab::pasteClipboard()
{
    // With no clipboard service, the paste does nothing.
    if (m_services.clipboard)
        pasteText(m_services.clipboard->readText());
}

void VlsmTab::addRow()
{
    // The new empty row goes at the end, and its name cell opens for typing at once.
    const int row = m_requirementsModel->rowCount();
    m_requirementsModel->addRows(row, {RequirementsModel::Row{}});
    const QModelIndex index = m_requirementsModel->index(row, RequirementsModel::Name);
    m_requirements->setCurrentIndex(index);
    m_requirements->setFocus();
    m_requirements->edit(index);
}

void VlsmTab::removeRows()
{
    // Each selected block becomes one range; with nothing selected, the current row alone is
    // removed.
    std::vector<RowRange> ranges = RowRangesOf(m_requirements->selectionModel()->selection());
    if (ranges.empty() && m_requirements->currentIndex().isValid())
        ranges.push_back(
            {m_requirements->currentIndex().row(), m_requirements->currentIndex().row()});
    m_requirementsModel->removeRanges(std::move(ranges));
}

// Returning true consumes the key, so the table's own handling of it never runs.
bool VlsmTab::eventFilter(QObject* watched, QEvent* event)
{
    // While a cell is edited its editor has the keys; these are the table's own. A key the
    // editor leaves (Enter, which ends the edit) comes on to the table and is not for it.
    if (watched == m_requirements && event->type() == QEvent::KeyPress &&
        m_requirements->hasFocus()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Paste is matched as a standard key sequence, which differs between platforms, before the
        // plain keys are checked.
        if (key->matches(QKeySequence::Paste)) {
            pasteClipboard();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            compute();
            return true;
        case Qt::Key_Insert:
            addRow();
            return true;
        case Qt::Key_Delete:
            removeRows();
            return true;
        default:
            break;
        }
    }
    // All other events and keys go on to the base class.
    return PlannerTab::eventFilter(watched, event);
}

void VlsmTab::saveMap()
{
    // There is no result before the first successful run, so there is no map to save.
    if (!m_resultModel->result()) {
        m_message->refuse(QString::fromUtf8(msg::MapNothingToSave));
        return;
    }
    // PNG or SVG, as the chosen name's suffix says.
    const std::optional<QString> path = m_services.dialogs->askSaveFileName(
        this, QString::fromUtf8(msg::MapSaveCaption), QString::fromUtf8(msg::MapSaveName));
    // A cancelled save dialog returns no path, and nothing is written.
    if (!path)
        return;
    // saveImage returns an empty string on success and the error text on failure.
    const QString failure = m_map->saveImage(*path);
    if (!failure.isEmpty())
        m_services.dialogs->ok(this, failure, QString::fromUtf8(msg::CaptionError),
                               DialogIcon::Exclamation);
}

void VlsmTab::openAsPlan()
{
    // The model holds the pointer; the reference stays valid for this call.
    const std::shared_ptr<const PlannedVlsm>& result = m_resultModel->result();
    if (!result) {
        m_message->refuse(QStringLiteral("还没有规划结果：请先计算。"));
        return;
    }
    // The plan is built here and handed to whoever handles the signal.
    emit planRequested(PlanFromVlsm(result->plan, result->requirements));
}

// The header is always present. Rows are filled only after a successful run, so before one the
// export has no rows.
ExportTable VlsmTab::exportTable() const
{
    ExportTable table;
    table.header = {
        QStringLiteral("名称"),       QStringLiteral("所需主机"),     QStringLiteral("可用主机"),
        QStringLiteral("网络"),       QStringLiteral("前缀"),         QStringLiteral("子网掩码"),
        QStringLiteral("第一个主机"), QStringLiteral("最后一个主机"), QStringLiteral("广播地址")};
    table.fieldNames = FieldList(fields::kVlsmSubnet);
    if (const std::shared_ptr<const PlannedVlsm>& result = m_resultModel->result()) {
        table.rows = static_cast<qint64>(VlsmResultModel::RowCount(*result));
        // The row function holds its own shared pointer, so it keeps reading the same plan even if
        // a later run replaces the model's result.
        table.row = [result](qint64 row) {
            return VlsmResultModel::Cells(*result, static_cast<std::size_t>(row));
        };
    }
    return table;
}

void VlsmTab::saveInputs(QSettings& settings) const
{
    // The network text is always kept, even while requirements are still being read back.
    settings.setValue(QStringLiteral("vlsm/network"), m_network->text());
    // Requirements still being read back would be kept as the few the table has so far.
    if (!m_keptJob->isRunning())
        KeepText(settings, QStringLiteral("vlsm/requirements"),
                 m_requirementsModel->toText().toUtf8());
}

namespace {

// The note is set and later compared through this one function, so both use the same text.
QString KeptReading()
{
    return QStringLiteral("正在读取上次的需求…");
}

// The rows of kept requirements, one "NAME<TAB>HOSTS" a line, as toText() writes them.
std::vector<RequirementsModel::Row> KeptRows(const QByteArray& utf8)
{
    std::vector<RequirementsModel::Row> rows;
    // Empty lines are skipped. "Office\t50" gives name "Office" and hosts "50", and a line with no
    // tab, such as "Lab", becomes name "Lab" with empty hosts, since left(-1) returns the whole
    // line.
    const QStringList lines = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    rows.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        rows.push_back({line.left(tab), tab < 0 ? QString() : line.mid(tab + 1)});
    }
    return rows;
}

} // namespace

void VlsmTab::loadInputs(const QSettings& settings)
{
    m_network->setText(settings.value(QStringLiteral("vlsm/network")).toString());
    const QString key = QStringLiteral("vlsm/requirements");
    // A few thousand rows are read at once; more (up to the millions a paste allows) are read
    // and split off the window's thread, which opens meanwhile.
    std::function<std::optional<QByteArray>(const JobControl&)> read;
    // Requirements kept in a file are read in the worker, which can stop early when the job is
    // cancelled.
    if (const std::optional<QString> path = KeptFile(settings, key)) {
        read = [path = *path](const JobControl& control) {
            return ReadKeptFile(path, [&control] { return control.cancelled(); });
        };
    } else {
        // With nothing kept, the text is empty, so the table is set to no rows.
        QByteArray text = KeptText(settings, key).value_or(QByteArray());
        // Fewer than 5,000 lines are split here and set at once; no job runs.
        if (text.count('\n') < PastedInPlace) {
            m_requirementsModel->setRows(KeptRows(text));
            return;
        }
        // A large inline text is moved into the reader, so the worker gets it without a copy.
        read = [text = std::move(text)](const JobControl&) {
            return std::optional<QByteArray>(text);
        };
    }
    m_message->note(KeptReading());
    m_keptJob->start([this, read = std::move(read)](JobControl& control) -> BackgroundJob::Deliver {
        auto rows = std::make_shared<std::vector<RequirementsModel::Row>>();
        // If nothing could be read, rows stays empty, and the table keeps only what was added
        // meanwhile.
        if (const std::optional<QByteArray> text = read(control))
            *rows = KeptRows(*text);
        return [this, rows] {
            // The message is cleared only if it still shows the reading note, so a refusal shown
            // meanwhile, such as from a paste, stays.
            if (m_message->text() == KeptReading())
                m_message->clear();
            // Rows typed or pasted while these were read stay after them.
            std::vector<RequirementsModel::Row> all = std::move(*rows);
            // The kept rows come first and the rows added since follow, in their order; the whole
            // table is then set in one call.
            const std::vector<RequirementsModel::Row>& added = m_requirementsModel->rows();
            all.insert(all.end(), added.begin(), added.end());
            m_requirementsModel->setRows(std::move(all));
        };
    });
}

} // namespace quorvel::planner
