#include "PlanWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <atomic>
#include <mutex>

#include "BackgroundJob.h"
#include "Dialogs.h"
#include "FieldMessage.h"
#include "Messages.h"
#include "ModuleWorkbookWriter.h"
#include "PlanExport.h"
#include "PlanFiles.h"
#include "PlanMap.h"
#include "PlanMapImage.h"
#include "PlanTreeModel.h"
#include "PlanWindowWords.h"
#include "PlannerText.h"
#include "ReplacingFile.h"
#include "ResultsFile.h"
#include "plan/PlanFile.h"
#include "plan/PlanRows.h"
#include "planning/PlanLines.h"

namespace quorvel {

using namespace planner;
using namespace planwindow;

namespace {

// Splits that make more blocks than this, and undoing or redoing steps that change as many,
// run off the window's thread.
constexpr std::size_t kHeavyBlocks = 50'000;
constexpr int kRecoveryIntervalMs = 60'000;
constexpr int kRecentFiles = 8;
const QString RecentKey = QStringLiteral("planWindow/recent");

QString Words(const char* text)
{
    return QString::fromUtf8(text);
}

QString Caption()
{
    return Words(msg::PlanCaption);
}

// A step of the undo stack: one PlanEdit, done and undone through the window, which also
// knows when the step was already done to the plan off the thread.
class PlanCommand : public QUndoCommand {
public:
    using Apply = std::function<void(const PlanEdit&, bool undo)>;
    PlanCommand(PlanEdit edit, const QString& text, std::size_t weight, Apply apply)
        : QUndoCommand(text), m_edit(std::move(edit)), m_weight(weight), m_apply(std::move(apply))
    {
    }
    void undo() override { m_apply(m_edit, true); }
    void redo() override
    {
        // Pushed after the step was done.
        if (m_pushed) {
            m_pushed = false;
            return;
        }
        m_apply(m_edit, false);
    }
    const PlanEdit& edit() const { return m_edit; }
    std::size_t weight() const { return m_weight; }

private:
    PlanEdit m_edit;
    std::size_t m_weight;
    Apply m_apply;
    bool m_pushed = true;
};

std::size_t Difference(std::size_t a, std::size_t b)
{
    return a > b ? a - b : b - a;
}

bool IsPlanFile(const QUrl& url)
{
    return url.isLocalFile() &&
           url.toLocalFile().endsWith(QStringLiteral(".qplan"), Qt::CaseInsensitive);
}

} // namespace

namespace planwindow {

// The recovery copy is written off the thread while the window may drop it: each write carries
// a number, and only the latest wanted write may put its file in place.
struct RecoveryGate {
    std::mutex mutex;
    int latest = 0;
};

} // namespace planwindow

PlanWindow::PlanWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_plan(std::make_unique<Plan>()),
      m_model(new PlanTreeModel(this)), m_tree(new QTreeView), m_mapArea(new QWidget),
      m_message(new FieldMessage), m_progress(new QProgressBar),
      m_cancel(new QPushButton(QStringLiteral("取消(&X)"))), m_undo(new QUndoStack(this)),
      m_job(new BackgroundJob(this)), m_recoveryJob(new BackgroundJob(this)),
      m_recoveryGate(std::make_shared<RecoveryGate>())
{
    setObjectName(QStringLiteral("planWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setRecoveryPath(NewRecoveryPath());

    m_model->setPlan(m_plan.get());
    m_model->setTagsEditor(
        [this](BlockId id, const BlockTags& tags) { return editTags(id, tags); });
    connect(m_model, &PlanTreeModel::editRefused, this, &PlanWindow::refuse);

    m_tree->setObjectName(QStringLiteral("planTree"));
    m_tree->setModel(m_model);
    // Every row is one line high, so the view places a million rows without measuring them.
    m_tree->setUniformRowHeights(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    m_tree->header()->setStretchLastSection(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Widths for the usual contents in the window's font, so they follow the screen's scale:
    // the columns are not measured, which would read every row.
    const QFontMetrics metrics = m_tree->fontMetrics();
    auto widthOf = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text) + metrics.averageCharWidth() * 3;
    };
    const std::pair<int, QString> widths[] = {
        {PlanTreeModel::Network, QStringLiteral("2001:db8:ffff:ffff::/64")},
        {PlanTreeModel::Name, QStringLiteral("办公楼二层东侧网络")},
        {PlanTreeModel::Vlan, QStringLiteral("4094")},
        {PlanTreeModel::Gateway, QStringLiteral("255.255.255.255")},
        {PlanTreeModel::FirstHost, QStringLiteral("255.255.255.255")},
        {PlanTreeModel::LastHost, QStringLiteral("255.255.255.255")},
        {PlanTreeModel::Broadcast, QStringLiteral("255.255.255.255")},
        {PlanTreeModel::Hosts, QStringLiteral("4294967296")},
    };
    for (const auto& [column, text] : widths)
        m_tree->header()->resizeSection(
            column,
            widthOf(text) + (column == PlanTreeModel::Network ? m_tree->indentation() * 4 : 0));
    // F2 and a double click edit the cell of the column the focus is in; the focus starts on the
    // name, the first cell that can be edited.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (m_model->blockAt(current) != m_model->blockAt(previous) || !previous.isValid())
                    emit currentBlockChanged(m_model->blockAt(current));
                updateActions();
            });

    // Rows are made anew after each change to the plan's shape; the tree is opened again where
    // it was, by the networks of the open rows, since the plan reuses ids.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        const IpNetwork network = m_plan->network(m_model->blockAt(index));
        if (!m_reopening && std::find(m_open.begin(), m_open.end(), network) == m_open.end())
            m_open.push_back(network);
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        std::erase(m_open, m_plan->network(m_model->blockAt(index)));
    });

    m_tree->installEventFilter(this);
    m_tree->setToolTip(QStringLiteral(
        "F2 编辑名称，Ctrl+←/→ 换到其他列再按 F2 编辑 VLAN 或备注；Delete 清空所选的块"));

    m_mapArea->setObjectName(QStringLiteral("mapArea"));
    auto* mapLayout = new QVBoxLayout(m_mapArea);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    m_message->setObjectName(QStringLiteral("planMessage"));
    m_message->clear();
    m_progress->setObjectName(QStringLiteral("planProgress"));
    m_cancel->setObjectName(QStringLiteral("planCancel"));
    QHBoxLayout* const progressRow = ShowWhileRunning(m_job, m_progress, m_cancel);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_mapArea);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_message);
    layout->addLayout(progressRow);
    setCentralWidget(central);

    buildMenus();
    buildMap(mapLayout);
    connect(m_undo, &QUndoStack::cleanChanged, this, &PlanWindow::updateTitle);
    connect(m_undo, &QUndoStack::indexChanged, this, &PlanWindow::updateActions);
    connect(m_job, &BackgroundJob::started, this, [this] {
        m_model->setEditable(false);
        updateActions();
    });
    // The plan is changed again only once the worker has really returned: one called off may
    // still be reading it.
    connect(m_job, &BackgroundJob::cancelled, this,
            [this] { m_message->note(Words(msg::PlanCancelling)); });
    connect(m_job, &BackgroundJob::idle, this, [this] {
        if (m_message->text() == Words(msg::PlanCancelling))
            m_message->clear();
        m_model->setEditable(true);
        updateActions();
    });

    m_recoveryTimer.setInterval(kRecoveryIntervalMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, [this] { writeRecovery(); });
    m_recoveryTimer.start();

    updateTitle();
    updateActions();
    resize(960, 640);
    m_tree->setFocus();
}

PlanWindow::~PlanWindow()
{
    // Children deleted after this body emit as they go (the undo stack's clear() says its index
    // changed): nothing of theirs may reach this window's slots once it is no longer one.
    m_undo->disconnect(this);
    m_tree->selectionModel()->disconnect(this);
    m_model->disconnect(this);
    // The jobs read the plan: they end before it goes, and so does any edit still open.
    delete m_job;
    delete m_recoveryJob;
    m_model->setTagsEditor({});
    m_model->setPlan(nullptr);
}

PlanWindow* PlanWindow::OpenFile(const Services& services, const QString& path)
{
    auto* window = new PlanWindow(services);
    window->m_path = path;
    window->updateTitle();
    window->show();
    window->load(path);
    return window;
}

PlanWindow* PlanWindow::OpenRecovery(const Services& services, const QString& recoveryPath)
{
    auto* window = new PlanWindow(services);
    window->setRecoveryPath(recoveryPath);
    window->show();
    window->load(recoveryPath, true);
    return window;
}

PlanWindow* PlanWindow::OpenPlan(const Services& services, Plan plan)
{
    auto* window = new PlanWindow(services);
    window->m_model->beginChange();
    *window->m_plan = std::move(plan);
    window->m_model->endChange();
    // Never saved: closing it asks, and the recovery copy is kept from the start.
    window->m_undo->resetClean();
    window->updateTitle();
    window->show();
    if (!window->m_plan->roots().empty())
        window->selectBlock(window->m_plan->roots().front());
    window->writeRecovery();
    return window;
}

void PlanWindow::buildMenus()
{
    auto add = [this](QMenu* menu, const char* name, const char* caption,
                      const QList<QKeySequence>& keys, auto slot) {
        QAction* action = menu->addAction(Words(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("planFile"));
    newAction = add(file, "planNew", "新建(&N)", {QKeySequence::New}, &PlanWindow::newDocument);
    openAction = add(file, "planOpen", "打开(&O)…", {QKeySequence::Open}, &PlanWindow::open);
    recentMenu = file->addMenu(QStringLiteral("最近打开(&R)"));
    recentMenu->setObjectName(QStringLiteral("planRecent"));
    connect(recentMenu, &QMenu::aboutToShow, this, &PlanWindow::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    saveAction =
        add(file, "planSave", "保存(&S)", {QKeySequence(Qt::CTRL | Qt::Key_S)}, &PlanWindow::save);
    saveAsAction = add(file, "planSaveAs", "另存为(&A)…",
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &PlanWindow::saveAs);
    QMenu* exports = file->addMenu(QStringLiteral("导出(&E)"));
    exports->setObjectName(QStringLiteral("planExport"));
    exportCsvAction = add(exports, "planExportCsv", "CSV(&C)…", {}, [this] { exportTable(false); });
    exportWorkbookAction =
        add(exports, "planExportWorkbook", "Excel 工作簿(&X)…", {}, [this] { exportTable(true); });
    exportPngAction =
        add(exports, "planExportPng", "地址图 PNG(&P)…", {}, [this] { exportMap(false); });
    exportSvgAction =
        add(exports, "planExportSvg", "地址图 SVG(&S)…", {}, [this] { exportMap(true); });
    file->addSeparator();
    closeAction = add(file, "planClose", "关闭(&W)", {QKeySequence(Qt::CTRL | Qt::Key_W)},
                      [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    edit->setObjectName(QStringLiteral("planEdit"));
    undoAction =
        add(edit, "planUndo", "撤销(&U)", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &PlanWindow::undo);
    redoAction =
        add(edit, "planRedo", "重做(&R)",
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            &PlanWindow::redo);
    edit->addSeparator();
    splitAction = add(edit, "planSplit", "拆分(&S)", {QKeySequence(Qt::CTRL | Qt::Key_D)},
                      &PlanWindow::split);
    splitToAction = add(edit, "planSplitTo", "拆分到(&T)…",
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}, &PlanWindow::splitTo);
    joinAction =
        add(edit, "planJoin", "合并(&J)", {QKeySequence(Qt::CTRL | Qt::Key_J)}, &PlanWindow::join);
    allocateAction = add(edit, "planAllocate", "按需求分配(&Q)…",
                         {QKeySequence(Qt::CTRL | Qt::Key_R)}, &PlanWindow::allocate);
    clearAction =
        add(edit, "planClear", "清空(&C)", {QKeySequence(Qt::Key_Delete)}, &PlanWindow::clear);
    addNetworkAction = add(edit, "planAddNetwork", "添加网络(&N)…", {QKeySequence(Qt::Key_Insert)},
                           &PlanWindow::addNetwork);
    edit->addSeparator();
    findAction = add(edit, "planFind", "查找(&F)…", {QKeySequence::Find}, &PlanWindow::find);
}

// --- the document's state ---------------------------------------------------------------

bool PlanWindow::isModified() const
{
    return !m_undo->isClean();
}

bool PlanWindow::isBusy() const
{
    return !m_job->isIdle();
}

void PlanWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? Words(msg::PlanUntitled) : QFileInfo(m_path).fileName();
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(name, Caption()));
    setWindowModified(isModified());
}

void PlanWindow::updateActions()
{
    const bool idle = !isBusy();
    const BlockId at = currentBlock();
    const bool chosen = at != kNoBlock;
    for (QAction* action : {newAction, openAction, closeAction})
        action->setEnabled(true);
    for (QAction* action : {saveAction, saveAsAction, exportCsvAction, exportWorkbookAction,
                            addNetworkAction, findAction})
        action->setEnabled(idle);
    for (QAction* action : {splitAction, splitToAction, joinAction, allocateAction, clearAction})
        action->setEnabled(idle && chosen);
    undoAction->setEnabled(idle && m_undo->canUndo());
    redoAction->setEnabled(idle && m_undo->canRedo());
    exportPngAction->setEnabled(idle && static_cast<bool>(m_mapPng));
    exportSvgAction->setEnabled(idle && static_cast<bool>(m_mapSvg));
}

void PlanWindow::refuse(const QString& text)
{
    m_message->refuse(text);
}

bool PlanWindow::mayChange()
{
    if (!isBusy())
        return true;
    refuse(Words(msg::PlanBusy));
    return false;
}

BlockId PlanWindow::currentBlock() const
{
    return m_model->blockAt(m_tree->currentIndex());
}

void PlanWindow::selectBlock(BlockId id)
{
    const QModelIndex index =
        m_model->indexOf(id, m_tree->currentIndex().isValid() ? m_tree->currentIndex().column()
                                                              : PlanTreeModel::Network);
    if (!index.isValid())
        return;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        m_tree->expand(above);
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_tree->scrollTo(index);
}

void PlanWindow::setMapExports(MapExport png, MapExport svg)
{
    m_mapPng = std::move(png);
    m_mapSvg = std::move(svg);
    updateActions();
}

// --- changes ------------------------------------------------------------------------------

void PlanWindow::buildMap(QVBoxLayout* layout)
{
    m_map = new PlanMap;
    m_map->setObjectName(QStringLiteral("planMap"));
    m_map->setPlan(m_plan.get());
    layout->addWidget(m_map);
    // A step can change the plan's shape and then its tags: the map is laid out again once, when
    // the window's thread is free, and never reads the plan while it is half changed.
    m_mapRefresh = new QTimer(this);
    m_mapRefresh->setSingleShot(true);
    m_mapRefresh->setInterval(0);
    connect(m_mapRefresh, &QTimer::timeout, m_map, [this] {
        m_map->planChanged();
        m_map->setSelected(currentBlock());
    });
    connect(this, &PlanWindow::planChanged, m_mapRefresh, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::modelReset, m_mapRefresh, qOverload<>(&QTimer::start));
    connect(this, &PlanWindow::currentBlockChanged, m_map, &PlanMap::setSelected);
    connect(m_map, &PlanMap::blockClicked, this, [this](BlockId id) {
        selectBlock(id);
        m_tree->setFocus();
    });
    const auto picture = [this](ImageFormat format) {
        return [this, format](const QString& path) -> std::optional<QString> {
            QString error;
            if (WritePlanMapImage(*m_plan, m_map->top(), path, format, &error))
                return std::nullopt;
            return error;
        };
    };
    setMapExports(picture(ImageFormat::Png), picture(ImageFormat::Svg));
}

void PlanWindow::remake(const std::function<void()>& change)
{
    m_model->beginChange();
    change();
    m_model->endChange();
    reopen();
}

void PlanWindow::reopen()
{
    m_reopening = true;
    std::erase_if(m_open, [this](const IpNetwork& network) {
        const BlockId id = m_plan->findByNetwork(network);
        if (id == kNoBlock || m_plan->isLeaf(id) || !IsRow(*m_plan, id))
            return true;
        m_tree->expand(m_model->indexOf(id));
        return false;
    });
    m_reopening = false;
}

void PlanWindow::afterChange(const IpNetwork& at)
{
    const BlockId id = m_plan->findByNetwork(at);
    selectBlock(id != kNoBlock ? id : m_plan->findByAddress(at.address));
    // A block that was split is shown open, its new halves in sight.
    if (id != kNoBlock && !m_plan->isLeaf(id))
        m_tree->expand(m_model->indexOf(id));
    m_message->clear();
    updateTitle();
    updateActions();
    emit planChanged();
}

void PlanWindow::pushDone(PlanEdit edit, const QString& text, std::size_t weight)
{
    m_undo->push(
        new PlanCommand(std::move(edit), text, weight, [this](const PlanEdit& step, bool undo) {
            // Done off the thread already when the step is large.
            if (!m_applied)
                remake([&] {
                    if (undo)
                        step.undo(*m_plan);
                    else
                        step.redo(*m_plan);
                });
            afterChange(step.at());
        }));
}

void PlanWindow::apply(const QString& text, const std::function<EditOrProblem(Plan&)>& step)
{
    if (!mayChange())
        return;
    const BlockId chosen = currentBlock();
    const IpNetwork was = chosen != kNoBlock ? m_plan->network(chosen) : IpNetwork{};
    const std::size_t before = m_plan->blockCount();
    std::optional<EditOrProblem> result;
    remake([&] { result = step(*m_plan); });
    if (const auto* problem = std::get_if<Problem>(&*result)) {
        // The plan is as it was; so is the choice of row.
        if (chosen != kNoBlock)
            selectBlock(m_plan->findByNetwork(was));
        refuse(Qs(*problem));
        return;
    }
    PlanEdit& edit = std::get<PlanEdit>(*result);
    const IpNetwork at = edit.at();
    pushDone(std::move(edit), text, Difference(before, m_plan->blockCount()));
    afterChange(at);
}

std::optional<QString> PlanWindow::editTags(BlockId id, const BlockTags& tags)
{
    if (isBusy())
        return Words(msg::PlanBusy);
    // A group that loses its last tag is no longer a row: only then are the rows made anew.
    const bool stays = m_plan->parent(id) == kNoBlock || m_plan->isLeaf(id) ||
                       (!m_plan->tags(id).empty() && !tags.empty());
    std::optional<EditOrProblem> result;
    if (stays)
        result = SetBlockTags(*m_plan, id, tags);
    else
        remake([&] { result = SetBlockTags(*m_plan, id, tags); });
    if (auto* problem = std::get_if<Problem>(&*result))
        return Qs(*problem);
    const IpNetwork at = m_plan->network(id);
    pushDone(std::move(std::get<PlanEdit>(*result)), QStringLiteral("编辑"), 0);
    if (stays) {
        m_model->tagsChanged(id);
        m_message->clear();
        updateTitle();
        emit planChanged();
    } else {
        afterChange(at);
    }
    return std::nullopt;
}

void PlanWindow::runHeavy(const QString& note, std::function<std::optional<PlanEdit>(Plan&)> change,
                          std::function<void(std::optional<PlanEdit>)> done)
{
    m_message->note(note);
    const Plan* plan = m_plan.get();
    // The window changes nothing until this thread has returned, so the plan may be read here.
    m_job->start([this, plan, change = std::move(change),
                  done = std::move(done)](JobControl& control) -> BackgroundJob::Deliver {
        auto copy = std::make_shared<Plan>(*plan);
        if (control.cancelled())
            return {};
        control.setProgress(300);
        auto edit = std::make_shared<std::optional<PlanEdit>>(change(*copy));
        control.setProgress(1000);
        return [this, copy, edit, done] {
            if (*edit)
                remake([&] { *m_plan = std::move(*copy); });
            m_message->clear();
            done(std::move(*edit));
        };
    });
}

const PlanEdit* PlanWindow::stepAt(int index, std::size_t* weight) const
{
    const auto* command = dynamic_cast<const PlanCommand*>(m_undo->command(index));
    if (!command)
        return nullptr;
    *weight = command->weight();
    return &command->edit();
}

void PlanWindow::undo()
{
    if (!mayChange() || !m_undo->canUndo())
        return;
    std::size_t weight = 0;
    const PlanEdit* step = stepAt(m_undo->index() - 1, &weight);
    if (!step || weight <= kHeavyBlocks) {
        m_undo->undo();
        return;
    }
    runHeavy(
        Words(msg::PlanWorking),
        [step = *step](Plan& plan) -> std::optional<PlanEdit> {
            step.undo(plan);
            return step;
        },
        [this](std::optional<PlanEdit>) {
            m_applied = true;
            m_undo->undo();
            m_applied = false;
        });
}

void PlanWindow::redo()
{
    if (!mayChange() || !m_undo->canRedo())
        return;
    std::size_t weight = 0;
    const PlanEdit* step = stepAt(m_undo->index(), &weight);
    if (!step || weight <= kHeavyBlocks) {
        m_undo->redo();
        return;
    }
    runHeavy(
        Words(msg::PlanWorking),
        [step = *step](Plan& plan) -> std::optional<PlanEdit> {
            step.redo(plan);
            return step;
        },
        [this](std::optional<PlanEdit>) {
            m_applied = true;
            m_undo->redo();
            m_applied = false;
        });
}

// --- the steps ----------------------------------------------------------------------------

std::optional<QString> PlanWindow::ask(const char* prompt, const QString& caption)
{
    if (!m_services.dialogs)
        return std::nullopt;
    return m_services.dialogs->askText(this, Words(prompt), caption);
}

void PlanWindow::split()
{
    const BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    apply(QStringLiteral("拆分"), [at](Plan& plan) { return SplitBlock(plan, at); });
}

void PlanWindow::splitTo()
{
    const BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    if (!mayChange())
        return;
    const std::optional<QString> answer = ask(msg::PlanSplitToPrompt, QStringLiteral("拆分到"));
    if (!answer)
        return;
    std::string typed = Typed(*answer);
    if (!typed.empty() && typed.front() == '/')
        typed.erase(0, 1);
    bool ok = typed.size() <= 3 && !typed.empty();
    const int prefix = ok ? QString::fromStdString(typed).toInt(&ok) : 0;
    if (!ok)
        return refuse(Words(msg::PlanSplitToRefused).arg(*answer));
    const IpNetwork network = m_plan->network(at);
    const int depth = prefix - network.prefix;
    // Only a split the core takes and that makes many blocks goes off the thread; a refusal is
    // said at once.
    if (m_plan->isLeaf(at) && depth >= 15 && depth <= 20 &&
        prefix <= FamilyBits(network.address.family)) {
        const std::size_t before = m_plan->blockCount();
        auto problem = std::make_shared<std::optional<Problem>>();
        runHeavy(
            Words(msg::PlanWorking),
            [at, prefix, problem](Plan& plan) -> std::optional<PlanEdit> {
                EditOrProblem result = SplitBlockTo(plan, at, prefix);
                if (auto* refusal = std::get_if<Problem>(&result)) {
                    *problem = *refusal;
                    return std::nullopt;
                }
                return std::get<PlanEdit>(std::move(result));
            },
            [this, before, problem](std::optional<PlanEdit> edit) {
                if (!edit) {
                    if (*problem)
                        refuse(Qs(**problem));
                    return;
                }
                const IpNetwork network = edit->at();
                pushDone(std::move(*edit), QStringLiteral("拆分到"),
                         Difference(before, m_plan->blockCount()));
                afterChange(network);
            });
        return;
    }
    apply(QStringLiteral("拆分到"),
          [at, prefix](Plan& plan) { return SplitBlockTo(plan, at, prefix); });
}

void PlanWindow::join()
{
    BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    if (!mayChange())
        return;
    // On a leaf, the join is of the block it is half of.
    if (m_plan->isLeaf(at)) {
        if (m_plan->parent(at) == kNoBlock)
            return refuse(
                Qs(Problem(ProblemCode::PlanCannotJoin, {FormatNetwork(m_plan->network(at))})));
        at = m_plan->parent(at);
    }
    // Checked first, so that the question comes before anything changes.
    const IpNetwork network = m_plan->network(at);
    bool dropTags = false;
    if (!m_plan->isLeaf(at) && m_plan->isLeaf(m_plan->child(at, 0)) &&
        m_plan->isLeaf(m_plan->child(at, 1))) {
        const BlockTags& own = m_plan->tags(at);
        const BlockTags& low = m_plan->tags(m_plan->child(at, 0));
        const BlockTags& high = m_plan->tags(m_plan->child(at, 1));
        std::optional<BlockTags> kept;
        bool differ = false;
        for (const BlockTags* tags : {&own, &low, &high}) {
            if (tags->empty())
                continue;
            if (kept && *kept != *tags)
                differ = true;
            else if (!kept)
                kept = *tags;
        }
        if (differ) {
            const QString question =
                Words(msg::PlanJoinQuestion)
                    .arg(Qs(Problem(ProblemCode::PlanJoinDropsTags, {FormatNetwork(network)})));
            if (!m_services.dialogs || !m_services.dialogs->yes(this, question, Caption()))
                return;
            dropTags = true;
        }
    }
    apply(QStringLiteral("合并"),
          [at, dropTags](Plan& plan) { return JoinBlock(plan, at, dropTags); });
}

void PlanWindow::allocate()
{
    const BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    if (!mayChange())
        return;
    const std::optional<QString> answer =
        ask(msg::PlanAllocatePrompt, QStringLiteral("按需求分配"));
    if (!answer)
        return;
    std::vector<Requirement> requirements;
    const QStringList lines =
        answer->left(1 << 16).split(QRegularExpression(QStringLiteral("[;；\\n]")));
    for (const QString& line : lines) {
        const auto read = ReadRequirementLine(Typed(line));
        if (!read)
            continue;
        if (const auto* problem = std::get_if<Problem>(&*read))
            return refuse(Qs(*problem));
        requirements.push_back(std::get<Requirement>(*read));
    }
    if (requirements.empty())
        return refuse(Words(msg::PlanAllocateEmpty));
    apply(QStringLiteral("按需求分配"),
          [at, requirements](Plan& plan) { return AllocateRequirements(plan, at, requirements); });
}

void PlanWindow::clear()
{
    const BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    apply(QStringLiteral("清空"), [at](Plan& plan) { return ClearBlock(plan, at); });
}

void PlanWindow::addNetwork()
{
    if (!mayChange())
        return;
    const std::optional<QString> answer =
        ask(msg::PlanAddNetworkPrompt, QStringLiteral("添加网络"));
    if (!answer)
        return;
    const NetworkOrError parsed = ParseNetwork(Typed(answer->left(200)));
    if (const auto* problem = std::get_if<Problem>(&parsed))
        return refuse(Qs(*problem));
    const IpNetwork network = std::get<AddressInNetwork>(parsed).network;
    apply(QStringLiteral("添加网络"), [network](Plan& plan) { return AddRoot(plan, network); });
}

void PlanWindow::find()
{
    const std::optional<QString> answer = ask(msg::PlanFindPrompt, QStringLiteral("查找"));
    if (!answer || answer->trimmed().isEmpty())
        return;
    const QString text = answer->trimmed().left(200);
    BlockId found = kNoBlock;
    const NetworkOrError parsed = ParseNetwork(Typed(text), true);
    if (const auto* network = std::get_if<AddressInNetwork>(&parsed)) {
        found =
            text.contains(QLatin1Char('/')) ? m_plan->findByNetwork(network->network) : kNoBlock;
        if (found == kNoBlock)
            found = m_plan->findByAddress(network->address);
    }
    if (found == kNoBlock) {
        // By name: the next block of that name after the chosen one, round to the first.
        const std::vector<BlockId> named = m_plan->findByName(text.toStdString());
        if (!named.empty()) {
            found = named.front();
            const BlockId at = currentBlock();
            for (std::size_t k = 0; k + 1 < named.size(); ++k)
                if (named[k] == at)
                    found = named[k + 1];
        }
    }
    if (found == kNoBlock)
        return refuse(Words(msg::PlanNotFound).arg(text));
    m_message->clear();
    selectBlock(found);
}

// --- files --------------------------------------------------------------------------------

void PlanWindow::newDocument()
{
    auto* window = new PlanWindow(m_services);
    window->show();
}

void PlanWindow::open()
{
    if (!m_services.dialogs)
        return;
    const QString start = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
    const std::optional<QString> path = m_services.dialogs->askOpenFileName(
        this, QStringLiteral("打开地址规划"), start,
        {QStringLiteral("地址规划文件 (*.qplan)"), QStringLiteral("所有文件 (*)")});
    if (!path)
        return;
    // An empty window that was never saved takes the file; otherwise it opens beside.
    if (m_path.isEmpty() && !isModified() && m_plan->roots().empty() && !isBusy()) {
        m_path = *path;
        updateTitle();
        load(*path);
    } else {
        OpenFile(m_services, *path);
    }
}

void PlanWindow::load(const QString& path, bool recovery)
{
    m_message->note(Words(msg::PlanOpening));
    m_job->start([this, path, recovery](JobControl& control) -> BackgroundJob::Deliver {
        auto read = std::make_shared<std::variant<Plan, QString>>(ReadPlanFile(path));
        control.setProgress(1000);
        return [this, path, read, recovery] {
            if (const auto* reason = std::get_if<QString>(&*read)) {
                if (recovery)
                    removeRecovery();
                m_message->clear();
                if (m_services.dialogs)
                    m_services.dialogs->ok(
                        this, Words(msg::PlanOpenFailed).arg(QFileInfo(path).fileName(), *reason),
                        Caption(), DialogIcon::Exclamation);
                // A window opened for this file alone goes with the refusal.
                if (m_plan->roots().empty() && !isModified()) {
                    m_path.clear();
                    m_discarded = true;
                    QTimer::singleShot(0, this, &QWidget::close);
                }
                emit fileDone(false);
                return;
            }
            m_open.clear();
            remake([&] { *m_plan = std::move(std::get<Plan>(*read)); });
            m_undo->clear();
            if (recovery) {
                // Never saved: closing asks, and the copy stays until it is saved.
                m_undo->resetClean();
                m_recoveredAt = m_undo->index();
            } else {
                m_path = path;
                rememberRecent(path);
            }
            m_message->clear();
            updateTitle();
            if (!m_plan->roots().empty())
                selectBlock(m_plan->roots().front());
            emit planChanged();
            emit fileDone(true);
        };
    });
}

void PlanWindow::save()
{
    if (m_path.isEmpty())
        saveAs();
    else
        saveTo(m_path);
}

void PlanWindow::saveAs()
{
    if (!m_services.dialogs || !mayChange())
        return;
    const QString start =
        m_path.isEmpty() ? Words(msg::PlanUntitled) + QStringLiteral(".qplan") : m_path;
    std::optional<QString> path =
        m_services.dialogs->askSaveFileName(this, QStringLiteral("保存地址规划"), start);
    if (!path)
        return;
    if (!path->endsWith(QStringLiteral(".qplan"), Qt::CaseInsensitive))
        path->append(QStringLiteral(".qplan"));
    saveTo(*path);
}

void PlanWindow::saveTo(const QString& path, bool closeAfter)
{
    if (!mayChange())
        return;
    m_closeAfterSave = closeAfter;
    m_message->note(Words(msg::PlanSaving));
    const Plan* plan = m_plan.get();
    const int index = m_undo->index();
    m_job->start([this, plan, path, index](JobControl& control) -> BackgroundJob::Deliver {
        // The window changes nothing until this thread has returned, cancelled or not; a save
        // called off before its file takes the name leaves the old file.
        const int error = WritePlanFile(path, *plan, [&control] { return control.commit(); });
        control.setProgress(1000);
        return [this, path, error, index] {
            if (error != 0) {
                m_message->clear();
                m_closeAfterSave = false;
                if (m_services.dialogs)
                    m_services.dialogs->ok(
                        this,
                        Words(msg::PlanSaveFailed)
                            .arg(QFileInfo(path).fileName(), SaveFailureText(error)),
                        Caption(), DialogIcon::Exclamation);
                emit fileDone(false);
                return;
            }
            m_path = path;
            if (m_undo->index() == index)
                m_undo->setClean();
            removeRecovery();
            rememberRecent(path);
            m_message->note(Words(msg::PlanSaved).arg(QDir::toNativeSeparators(path)));
            updateTitle();
            emit fileDone(true);
            if (m_closeAfterSave)
                close();
        };
    });
}

void PlanWindow::exportTable(bool workbook)
{
    if (!m_services.dialogs || !mayChange())
        return;
    const QString base =
        m_path.isEmpty() ? Words(msg::PlanUntitled) : QFileInfo(m_path).completeBaseName();
    const std::optional<QString> path = m_services.dialogs->askSaveFileName(
        this, workbook ? QStringLiteral("导出 Excel 工作簿") : QStringLiteral("导出 CSV"),
        base + (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".csv")));
    if (!path)
        return;
    m_message->note(Words(msg::PlanExporting));
    const Plan* plan = m_plan.get();
    m_job->start(
        [this, plan, path = *path, workbook](JobControl& control) -> BackgroundJob::Deliver {
            const std::string native = QFile::encodeName(path).toStdString();
            std::optional<ExportFailure> failure =
                workbook ? ExportPlanWorkbook(*plan, kNoBlock, native, ModuleWorkbookWriter())
                         : ExportPlanCsv(*plan, kNoBlock, native);
            control.setProgress(1000);
            return [this, path, failure] {
                if (!failure) {
                    m_message->note(Words(msg::PlanExported).arg(QDir::toNativeSeparators(path)));
                    return;
                }
                m_message->clear();
                const QString reason =
                    failure->error != 0 ? SaveFailureText(failure->error) : Qs(failure->reason);
                if (m_services.dialogs)
                    m_services.dialogs->ok(
                        this, Words(msg::PlanExportFailed).arg(QFileInfo(path).fileName(), reason),
                        Caption(), DialogIcon::Exclamation);
            };
        });
}

void PlanWindow::exportMap(bool svg)
{
    const MapExport& write = svg ? m_mapSvg : m_mapPng;
    if (!write || !m_services.dialogs || !mayChange())
        return;
    const QString base =
        m_path.isEmpty() ? Words(msg::PlanUntitled) : QFileInfo(m_path).completeBaseName();
    const std::optional<QString> path = m_services.dialogs->askSaveFileName(
        this, QStringLiteral("导出地址图"),
        base + (svg ? QStringLiteral(".svg") : QStringLiteral(".png")));
    if (!path)
        return;
    if (const std::optional<QString> failure = write(*path))
        m_services.dialogs->ok(
            this, Words(msg::PlanExportFailed).arg(QFileInfo(*path).fileName(), *failure),
            Caption(), DialogIcon::Exclamation);
    else
        m_message->note(Words(msg::PlanExported).arg(QDir::toNativeSeparators(*path)));
}

void PlanWindow::rememberRecent(const QString& path)
{
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings.setValue(RecentKey, recent.mid(0, kRecentFiles));
}

void PlanWindow::fillRecentMenu()
{
    recentMenu->clear();
    const QStringList recent = QSettings().value(RecentKey).toStringList().mid(0, kRecentFiles);
    int number = 0;
    for (const QString& path : recent) {
        ++number;
        QAction* action = recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(number).arg(QDir::toNativeSeparators(path)));
        connect(action, &QAction::triggered, this, [this, path] {
            if (m_path.isEmpty() && !isModified() && m_plan->roots().empty() && !isBusy()) {
                m_path = path;
                updateTitle();
                load(path);
            } else {
                OpenFile(m_services, path);
            }
        });
    }
    recentMenu->setEnabled(!recent.isEmpty());
}

// --- recovery and closing -----------------------------------------------------------------

void PlanWindow::writeRecovery(bool wait)
{
    if (m_recoveryPath.isEmpty())
        return;
    if (!isModified()) {
        removeRecovery();
        return;
    }
    // A plan being replaced off the thread is copied at its next round.
    if (m_undo->index() == m_recoveredAt || isBusy())
        return;
    int number = 0;
    {
        std::lock_guard lock(m_recoveryGate->mutex);
        number = ++m_recoveryGate->latest;
    }
    auto copy = std::make_shared<const Plan>(*m_plan);
    auto write = [gate = m_recoveryGate, number, copy, path = m_recoveryPath] {
        const std::string text = WritePlan(*copy);
        std::lock_guard lock(gate->mutex);
        if (gate->latest != number)
            return;
        ReplacingFile file(QFile::encodeName(path));
        if (file.open() && file.write(text.data(), text.size()))
            file.commit();
    };
    m_recoveredAt = m_undo->index();
    if (wait) {
        write();
        return;
    }
    m_recoveryJob->start([write](JobControl&) -> BackgroundJob::Deliver {
        write();
        return {};
    });
}

void PlanWindow::setRecoveryPath(const QString& path)
{
    m_recoveryLock.reset();
    m_recoveryPath = path;
    if (path.isEmpty())
        return;
    // Held while the window lives, so that another run does not offer this copy as left over.
    m_recoveryLock = std::make_unique<QLockFile>(RecoveryLockPath(path));
    m_recoveryLock->tryLock(0);
}

void PlanWindow::removeRecovery()
{
    m_recoveredAt = -1;
    if (m_recoveryPath.isEmpty())
        return;
    std::lock_guard lock(m_recoveryGate->mutex);
    ++m_recoveryGate->latest;
    QFile::remove(m_recoveryPath);
}

bool PlanWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_tree || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Left and Right open and close rows, as in any tree; with Ctrl they go from cell to cell,
    // so that VLAN and note are reached from the keyboard.
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) &&
        key->modifiers() == Qt::ControlModifier) {
        const QModelIndex current = m_tree->currentIndex();
        const int column = current.column() + (key->key() == Qt::Key_Right ? 1 : -1);
        if (current.isValid() && column >= 0 && column < PlanTreeModel::ColumnCount) {
            m_tree->selectionModel()->setCurrentIndex(current.siblingAtColumn(column),
                                                      QItemSelectionModel::NoUpdate);
            m_tree->scrollTo(m_tree->currentIndex());
        }
        return true;
    }
    // F2 on a cell that cannot be edited edits the row's name, the cell people change most.
    if (key->key() == Qt::Key_F2) {
        const QModelIndex current = m_tree->currentIndex();
        if (current.isValid() && !(current.flags() & Qt::ItemIsEditable) && !isBusy()) {
            const QModelIndex name = current.siblingAtColumn(PlanTreeModel::Name);
            m_tree->selectionModel()->setCurrentIndex(name, QItemSelectionModel::NoUpdate);
            m_tree->edit(name);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PlanWindow::closeEvent(QCloseEvent* event)
{
    if (isBusy()) {
        // A save that was to close the window closes it when it is done.
        if (m_closeAfterSave) {
            event->ignore();
            return;
        }
        m_job->cancel();
    }
    if (!m_discarded && isModified()) {
        const QString name =
            m_path.isEmpty() ? Words(msg::PlanUntitled) : QFileInfo(m_path).fileName();
        const SaveChoice choice =
            m_services.dialogs ? m_services.dialogs->askSaveChanges(
                                     this, Words(msg::PlanUnsavedQuestion).arg(name), Caption())
                               : SaveChoice::Cancel;
        if (choice == SaveChoice::Cancel) {
            event->ignore();
            return;
        }
        if (choice == SaveChoice::Save) {
            event->ignore();
            if (m_path.isEmpty()) {
                std::optional<QString> path = m_services.dialogs->askSaveFileName(
                    this, QStringLiteral("保存地址规划"),
                    Words(msg::PlanUntitled) + QStringLiteral(".qplan"));
                if (!path)
                    return;
                if (!path->endsWith(QStringLiteral(".qplan"), Qt::CaseInsensitive))
                    path->append(QStringLiteral(".qplan"));
                saveTo(*path, true);
            } else {
                saveTo(m_path, true);
            }
            return;
        }
    }
    removeRecovery();
    m_recoveryTimer.stop();
    event->accept();
}

void PlanWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), IsPlanFile))
        event->acceptProposedAction();
}

void PlanWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    bool taken = false;
    for (const QUrl& url : urls) {
        if (!IsPlanFile(url))
            continue;
        const QString path = url.toLocalFile();
        if (!taken && m_path.isEmpty() && !isModified() && m_plan->roots().empty() && !isBusy()) {
            m_path = path;
            updateTitle();
            load(path);
        } else {
            OpenFile(m_services, path);
        }
        taken = true;
    }
    if (taken)
        event->acceptProposedAction();
}

} // namespace quorvel
