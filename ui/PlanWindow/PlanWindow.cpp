/*
 * Shows one address plan as a tree and a map, and turns menu actions, keys, drops and dialog
 * answers into steps on its PlanDocument. A step slot checks the chosen row and whether the
 * document is busy, asks through the dialogs service if it needs input, wraps the change in a
 * lambda on Plan&, and hands it to apply or applyOffThread. The document answers with signals: the
 * model rebuilds rows between aboutToReplace/replaced or aboutToReshape/reshaped, reopen expands
 * the rows that were open, and stepDone lets afterStep select the result. m_open keeps the
 * networks of open rows across rebuilds, because block ids are reused. m_closeAfterSave and
 * m_discarded let a close wait for a save or skip the unsaved-changes question after a failed
 * load.
 */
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

#include "Dialogs.h"
#include "FieldMessage.h"
#include "Messages.h"
#include "PlanDocument.h"
#include "PlanMap.h"
#include "PlanMapImage.h"
#include "PlanTreeModel.h"
#include "PlanWindowWords.h"
#include "PlanWindows.h"
#include "PlannerText.h"
#include "common/BackgroundJob.h"
#include "plan/PlanRows.h"
#include "classless/PlanLines.h"

namespace quorvel {

using namespace planner;
using namespace planwindow;

namespace {

// Most entries kept in the recent list; rememberRecent trims to it on write and fillRecentMenu on
// read, so a longer stored list still shows only this many.
constexpr int kRecentFiles = 8;
// QSettings key of the recent list: absolute paths, newest first.
const QString RecentKey = QStringLiteral("planWindow/recent");

QString Words(const char* text)
{
    return QString::fromUtf8(text);
}

QString Caption()
{
    return Words(msg::PlanCaption);
}

// Accepts only local files ending in .qplan in any case, so "B.QPLAN" passes and a remote URL
// never does; drag and drop both filter with it.
bool IsPlanFile(const QUrl& url)
{
    return url.isLocalFile() &&
           url.toLocalFile().endsWith(QStringLiteral(".qplan"), Qt::CaseInsensitive);
}

} // namespace

// Widgets made without a parent here are reparented when they are put into the layouts below.
PlanWindow::PlanWindow(const Services& services, PlanWindows& owner, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_owner(owner),
      m_document(new PlanDocument(this)), m_model(new PlanTreeModel(this)),
      m_tree(new QTreeView), m_mapArea(new QWidget), m_message(new FieldMessage),
      m_progress(new QProgressBar), m_cancel(new QPushButton(QStringLiteral("取消(&X)")))
{
    setObjectName(QStringLiteral("planWindow"));
    // The window is deleted once a close is accepted, so the ignore paths in closeEvent are what
    // keep it alive while a save is pending.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);

    // The model and, later, the map read the document's plan through a pointer; the destructor
    // detaches the model before the document is deleted.
    m_model->setPlan(&plan());
    // A cell edit goes to the document through editTags, like the menu steps; refusal text returns
    // to the model, which emits editRefused, shown by refuse.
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
    // Only F2 and a double click start an edit; typing on a row does not.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    m_tree->header()->setStretchLastSection(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Widths for the usual contents in the window's font, so they follow the screen's scale:
    // the columns are not measured, which would read every row.
    const QFontMetrics metrics = m_tree->fontMetrics();
    // Sample text width plus three average characters of padding.
    auto widthOf = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text) + metrics.averageCharWidth() * 3;
    };
    // Note is missing on purpose: it is the last column and stretches to fill what is left.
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
    // The Network column gets four extra indentation steps, room for four nested levels; with a
    // 20-pixel indentation that adds 80 pixels.
    for (const auto& [column, text] : widths)
        m_tree->header()->resizeSection(
            column,
            widthOf(text) + (column == PlanTreeModel::Network ? m_tree->indentation() * 4 : 0));
    // F2 and a double click edit the cell of the column the focus is in; the focus starts on the
    // name, the first cell that can be edited.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Moving between cells of one row, as Ctrl+Left/Right does, keeps the block, so
                // nothing is emitted; the first current index always emits. updateActions runs on
                // every move because several steps need a chosen row.
                if (m_model->blockAt(current) != m_model->blockAt(previous) || !previous.isValid())
                    emit currentBlockChanged(m_model->blockAt(current));
                updateActions();
            });

    // The rows are made anew after each change to the plan's shape; the tree is opened again
    // where it was, by the networks of the open rows, since the plan reuses ids.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // While reopen expands rows it is walking m_open, so the guard keeps the list untouched
        // until that walk ends.
        const IpNetwork network = plan().network(m_model->blockAt(index));
        if (!m_reopening && std::find(m_open.begin(), m_open.end(), network) == m_open.end())
            m_open.push_back(network);
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        // Only this row's network is dropped; open rows below it stay in m_open.
        std::erase(m_open, plan().network(m_model->blockAt(index)));
    });

    // Ctrl+Left/Right and F2 are handled in eventFilter before the tree's own key handling.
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
    // Ties the progress bar and cancel button to the document's background job.
    QHBoxLayout* const progressRow = ShowWhileRunning(m_document->job(), m_progress, m_cancel);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_mapArea);
    // The tree takes the spare height; the map, the message line and the progress row keep their
    // own sizes.
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_message);
    layout->addLayout(progressRow);
    setCentralWidget(central);

    // Menus come first: buildMap ends in setMapExports, which calls updateActions, which uses
    // every action pointer.
    buildMenus();
    buildMap(mapLayout);
    connectDocument();

    updateTitle();
    updateActions();
    resize(960, 640);
    m_tree->setFocus();
}

PlanWindow::~PlanWindow()
{
    // Children deleted after this body emit as they go (the undo stack's clear() says its index
    // changed): nothing of theirs may reach this window's slots once it is no longer one.
    m_document->disconnect(this);
    m_document->undoStack()->disconnect(this);
    m_tree->selectionModel()->disconnect(this);
    m_model->disconnect(this);
    // The document's workers read the plan: they end before it goes, and any edit still open
    // ends before the document.
    m_model->setTagsEditor({});
    m_model->setPlan(nullptr);
    // The document is a child of this window; deleting it here, rather than leaving it to Qt's
    // child cleanup, ends its workers while the model, tree and map still exist.
    delete m_document;
}

const Plan& PlanWindow::plan() const
{
    return m_document->plan();
}

void PlanWindow::connectDocument()
{
    PlanDocument* const document = m_document;
    // A whole-plan change is bracketed: the model drops every row before and rebuilds after, then
    // reopen expands the networks that were open.
    connect(document, &PlanDocument::aboutToReshape, m_model, &PlanTreeModel::beginChange);
    connect(document, &PlanDocument::reshaped, this, [this] {
        m_model->endChange();
        reopen();
    });
    // Here the document names the network being replaced, so only rows within it are rebuilt;
    // reopen still runs for open rows inside it.
    connect(document, &PlanDocument::aboutToReplace, m_model, &PlanTreeModel::beginReplace);
    connect(document, &PlanDocument::replaced, this, [this] {
        m_model->endReplace();
        reopen();
    });
    // A tag change refreshes one row and rebuilds nothing.
    connect(document, &PlanDocument::retagged, m_model, &PlanTreeModel::tagsChanged);
    connect(document, &PlanDocument::stepDone, this, &PlanWindow::afterStep);
    connect(document, &PlanDocument::refused, this, &PlanWindow::refuse);
    connect(document, &PlanDocument::working, m_message, &FieldMessage::note);
    connect(document, &PlanDocument::filePathChanged, this, &PlanWindow::updateTitle);
    // cleanChanged updates the modified mark in the title; indexChanged updates undo and redo,
    // which depend on the stack position.
    connect(document->undoStack(), &QUndoStack::cleanChanged, this, &PlanWindow::updateTitle);
    connect(document->undoStack(), &QUndoStack::indexChanged, this, &PlanWindow::updateActions);
    connect(document->job(), &BackgroundJob::cancelled, this,
            [this] { m_message->note(Words(msg::PlanCancelling)); });
    connect(document, &PlanDocument::busyChanged, this, [this](bool busy) {
        // Nothing can be edited while a worker reads the plan, nor until it has returned.
        m_model->setEditable(!busy);
        // The cancelling note is cleared only if it is still shown, so a refusal written meanwhile
        // stays.
        if (!busy && m_message->text() == Words(msg::PlanCancelling))
            m_message->clear();
        updateActions();
    });

    connect(document, &PlanDocument::loaded, this, [this](const QString& path, bool recovery) {
        // Networks opened in the previous plan mean nothing in the new one.
        m_open.clear();
        // A recovered file is not added to the recent list.
        if (!recovery)
            rememberRecent(path);
        m_message->clear();
        updateTitle();
        // Selecting the first root gives the tree a current row at once, so the steps that need
        // one are enabled.
        if (!plan().roots().empty())
            selectBlock(plan().roots().front());
        emit planChanged();
        emit fileDone(true);
    });
    connect(document, &PlanDocument::loadFailed, this,
            [this](const QString& path, const QString& reason) {
                m_message->clear();
                box(Words(msg::PlanOpenFailed).arg(QFileInfo(path).fileName(), reason));
                // A window opened for this file alone goes with the refusal; any other stays
                // as it was.
                if (m_closeIfRefused && m_document->isEmptyUntitled()) {
                    m_discarded = true;
                    QTimer::singleShot(0, this, &QWidget::close);
                }
                emit fileDone(false);
            });
    connect(document, &PlanDocument::saved, this, [this](const QString& path) {
        rememberRecent(path);
        m_message->note(Words(msg::PlanSaved).arg(QDir::toNativeSeparators(path)));
        updateTitle();
        emit fileDone(true);
        // Set by closeEvent when the user chose Save: the close that waited for this save is tried
        // again now.
        if (m_closeAfterSave)
            close();
    });
    connect(document, &PlanDocument::saveFailed, this,
            [this](const QString& path, const QString& reason) {
                m_message->clear();
                // A failed save cancels a pending close, so the window stays with its changes.
                m_closeAfterSave = false;
                box(Words(msg::PlanSaveFailed).arg(QFileInfo(path).fileName(), reason));
                emit fileDone(false);
            });
    connect(document, &PlanDocument::exported, this,
            [this](const QString& path, const QString& failure) {
                // An empty failure text means the export succeeded; only a failure clears the line
                // and shows a box.
                if (failure.isEmpty())
                    return m_message->note(
                        Words(msg::PlanExported).arg(QDir::toNativeSeparators(path)));
                m_message->clear();
                box(Words(msg::PlanExportFailed).arg(QFileInfo(path).fileName(), failure));
            });
}

void PlanWindow::buildMenus()
{
    // The slot may be a member pointer or a lambda; connecting with this as context drops the
    // connection when the window goes. The action is returned so updateActions can enable it
    // later.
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
    // Filled once now so the menu's enabled state is right before it is ever opened; aboutToShow
    // refills it each time, so paths saved from other windows appear.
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

// --- the window's state -------------------------------------------------------------------

QString PlanWindow::displayName() const
{
    const QString path = m_document->filePath();
    return path.isEmpty() ? Words(msg::PlanUntitled) : QFileInfo(path).fileName();
}

void PlanWindow::updateTitle()
{
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(displayName(), Caption()));
    setWindowModified(m_document->isModified());
}

// Three groups: New, Open and Close are always on; file and whole-plan actions need an idle
// document; steps on a row also need a chosen row. With a worker running and a row chosen, only
// New, Open and Close stay enabled. Map exports also need a writer set.
void PlanWindow::updateActions()
{
    const bool idle = !m_document->isBusy();
    const bool chosen = currentBlock() != kNoBlock;
    for (QAction* action : {newAction, openAction, closeAction})
        action->setEnabled(true);
    for (QAction* action : {saveAction, saveAsAction, exportCsvAction, exportWorkbookAction,
                            addNetworkAction, findAction})
        action->setEnabled(idle);
    for (QAction* action : {splitAction, splitToAction, joinAction, allocateAction, clearAction})
        action->setEnabled(idle && chosen);
    undoAction->setEnabled(idle && m_document->undoStack()->canUndo());
    redoAction->setEnabled(idle && m_document->undoStack()->canRedo());
    exportPngAction->setEnabled(idle && static_cast<bool>(m_mapPng));
    exportSvgAction->setEnabled(idle && static_cast<bool>(m_mapSvg));
}

void PlanWindow::refuse(const QString& text)
{
    m_message->refuse(text);
}

void PlanWindow::box(const QString& text)
{
    // Without a dialogs service the text is dropped; ask, open and the exports return early the
    // same way.
    if (m_services.dialogs)
        m_services.dialogs->ok(this, text, Caption(), DialogIcon::Exclamation);
}

// Callers check this before opening any dialog, so the user is never asked for input that would
// then be refused as busy.
bool PlanWindow::mayChange()
{
    if (!m_document->isBusy())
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
    // The current column is kept, so choosing another block leaves focus in, say, the VLAN column;
    // Network is used when nothing is current. indexOf falls back to the nearest row above a block
    // that is not a row.
    const QModelIndex index =
        m_model->indexOf(id, m_tree->currentIndex().isValid() ? m_tree->currentIndex().column()
                                                              : PlanTreeModel::Network);
    // An invalid index leaves the current row and selection as they were.
    if (!index.isValid())
        return;
    // Every ancestor is opened so the row can be seen; each expansion goes through the expanded
    // handler and is added to m_open.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        m_tree->expand(above);
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_tree->scrollTo(index);
}

void PlanWindow::setMapExports(MapExport png, MapExport svg)
{
    // Writers for the two map formats; an empty one disables its export action.
    m_mapPng = std::move(png);
    m_mapSvg = std::move(svg);
    updateActions();
}

// --- changes ------------------------------------------------------------------------------

void PlanWindow::buildMap(QVBoxLayout* layout)
{
    // The map reads the same plan as the tree.
    m_map = new PlanMap;
    m_map->setObjectName(QStringLiteral("planMap"));
    m_map->setPlan(&plan());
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
    // Every start of the single-shot timer before it fires yields one refresh, so a step that
    // emits planChanged and resets the model lays the map out once.
    connect(this, &PlanWindow::planChanged, m_mapRefresh, qOverload<>(&QTimer::start));
    // modelReset comes from the model's endChange, after a whole-plan change.
    connect(m_model, &QAbstractItemModel::modelReset, m_mapRefresh, qOverload<>(&QTimer::start));
    connect(this, &PlanWindow::currentBlockChanged, m_map, &PlanMap::setSelected);
    // A click on the map selects in the tree and gives the tree focus, so the keys act on the
    // block clicked.
    connect(m_map, &PlanMap::blockClicked, this, [this](BlockId id) {
        selectBlock(id);
        m_tree->setFocus();
    });
    // Builds one writer per format: it renders the plan from m_map->top() to the path and returns
    // nothing on success or the error text.
    const auto picture = [this](ImageFormat format) {
        return [this, format](const QString& path) -> std::optional<QString> {
            QString error;
            if (WritePlanMapImage(plan(), m_map->top(), path, format, &error))
                return std::nullopt;
            return error;
        };
    };
    setMapExports(picture(ImageFormat::Png), picture(ImageFormat::Svg));
}

// Keeps a network only if a block still has it and that block is a row with children; the others
// are dropped, since there is nothing to open. After joining the halves of a /24 it becomes a
// leaf, and the /24 and its old /25s all leave the list.
void PlanWindow::reopen()
{
    m_reopening = true;
    std::erase_if(m_open, [this](const IpNetwork& network) {
        const BlockId id = plan().findByNetwork(network);
        if (id == kNoBlock || plan().isLeaf(id) || !IsRow(plan(), id))
            return true;
        m_tree->expand(m_model->indexOf(id));
        return false;
    });
    m_reopening = false;
}

void PlanWindow::afterStep(const IpNetwork& at)
{
    // If no block has exactly the stepped network afterwards, the block holding its address is
    // chosen instead.
    const BlockId id = plan().findByNetwork(at);
    selectBlock(id != kNoBlock ? id : plan().findByAddress(at.address));
    // A block that was split is shown open, its new halves in sight.
    if (id != kNoBlock && !plan().isLeaf(id))
        m_tree->expand(m_model->indexOf(id));
    // Clears a note from a step that ran off the thread before the new state is shown.
    m_message->clear();
    updateTitle();
    updateActions();
    emit planChanged();
}

void PlanWindow::apply(const QString& text, const IpNetwork& at,
                       const std::function<EditOrProblem(Plan&)>& step)
{
    if (!mayChange())
        return;
    // The chosen row is remembered by network, not id, because ids are reused when the plan
    // changes.
    const BlockId chosen = currentBlock();
    const std::optional<IpNetwork> was =
        chosen != kNoBlock ? std::optional(plan().network(chosen)) : std::nullopt;
    // The document returns refusal text, or nothing once the step is done and its signals have
    // gone out.
    if (const std::optional<QString> refusal = m_document->apply(text, at, step)) {
        // The plan is as it was; so is the choice of row.
        if (was)
            selectBlock(plan().findByNetwork(*was));
        refuse(*refusal);
    }
}

std::optional<QString> PlanWindow::editTags(BlockId id, const BlockTags& tags)
{
    return m_document->setTags(id, tags);
}

void PlanWindow::undo()
{
    if (mayChange())
        m_document->undo();
}

void PlanWindow::redo()
{
    if (mayChange())
        m_document->redo();
}

// --- the steps ----------------------------------------------------------------------------

std::optional<QString> PlanWindow::ask(const char* prompt, const QString& caption)
{
    // No dialogs service counts as a cancelled question.
    if (!m_services.dialogs)
        return std::nullopt;
    return m_services.dialogs->askText(this, Words(prompt), caption);
}

void PlanWindow::split()
{
    const BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    // The block's network goes with the step as where it happens; apply checks busy itself, so
    // split needs no check of its own.
    apply(QStringLiteral("拆分"), plan().network(at),
          [at](Plan& plan) { return SplitBlock(plan, at); });
}

void PlanWindow::splitTo()
{
    const BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    // Checked before the question, so a busy document never prompts.
    if (!mayChange())
        return;
    const std::optional<QString> answer = ask(msg::PlanSplitToPrompt, QStringLiteral("拆分到"));
    if (!answer)
        return;
    std::string typed = Typed(*answer);
    // "/28" and "28" are both accepted.
    if (!typed.empty() && typed.front() == '/')
        typed.erase(0, 1);
    // One to three characters, then toInt must succeed: "28" and "128" pass, "1000" is refused
    // before parsing, "2x" by toInt.
    bool ok = typed.size() <= 3 && !typed.empty();
    const int prefix = ok ? QString::fromStdString(typed).toInt(&ok) : 0;
    if (!ok)
        return refuse(Words(msg::PlanSplitToRefused).arg(*answer));
    const IpNetwork network = plan().network(at);
    // The number of levels the split goes down: a /8 split to /28 has depth 20.
    const int depth = prefix - network.prefix;
    // Only a split the core takes and that makes many blocks goes off the thread; a refusal is
    // said at once.
    if (plan().isLeaf(at) && depth >= 15 && depth <= 20 &&
        prefix <= FamilyBits(network.address.family)) {
        // The worker looks the block up by network in the Plan it is handed instead of keeping the
        // id.
        m_document->applyOffThread(QStringLiteral("拆分到"), [network, prefix](Plan& plan) {
            return SplitBlockTo(plan, plan.findByNetwork(network), prefix);
        });
        return;
    }
    apply(QStringLiteral("拆分到"), network,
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
    if (plan().isLeaf(at)) {
        // A root leaf has no other half to join with, so it is refused.
        if (plan().parent(at) == kNoBlock)
            return refuse(
                Qs(Problem(ProblemCode::PlanCannotJoin, {FormatNetwork(plan().network(at))})));
        // Joining a leaf joins its parent; selection and afterStep use the parent's network.
        at = plan().parent(at);
    }
    // Checked first, so that the question comes before anything changes.
    const IpNetwork network = plan().network(at);
    bool dropTags = false;
    // The question arises only when both children are leaves. The loop keeps the first non-empty
    // set among the block's own, low and high tags and flags any later non-empty set that differs:
    // empty, A, B asks; empty, A, empty does not.
    if (!plan().isLeaf(at) && plan().isLeaf(plan().child(at, 0)) &&
        plan().isLeaf(plan().child(at, 1))) {
        const BlockTags& own = plan().tags(at);
        const BlockTags& low = plan().tags(plan().child(at, 0));
        const BlockTags& high = plan().tags(plan().child(at, 1));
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
            // No dialogs service, or a No, leaves the plan as it was.
            if (!m_services.dialogs || !m_services.dialogs->yes(this, question, Caption()))
                return;
            dropTags = true;
        }
    }
    apply(QStringLiteral("合并"), network,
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
        // An empty read is skipped; any Problem refuses the whole allocation, so none of the lines
        // is applied.
        if (!read)
            continue;
        if (const auto* problem = std::get_if<Problem>(&*read))
            return refuse(Qs(*problem));
        requirements.push_back(std::get<Requirement>(*read));
    }
    if (requirements.empty())
        return refuse(Words(msg::PlanAllocateEmpty));
    apply(QStringLiteral("按需求分配"), plan().network(at),
          [at, requirements](Plan& plan) { return AllocateRequirements(plan, at, requirements); });
}

void PlanWindow::clear()
{
    const BlockId at = currentBlock();
    if (at == kNoBlock)
        return refuse(Words(msg::PlanChooseBlock));
    apply(QStringLiteral("清空"), plan().network(at),
          [at](Plan& plan) { return ClearBlock(plan, at); });
}

void PlanWindow::addNetwork()
{
    if (!mayChange())
        return;
    const std::optional<QString> answer =
        ask(msg::PlanAddNetworkPrompt, QStringLiteral("添加网络"));
    if (!answer)
        return;
    // The answer is capped at 200 characters before it is parsed.
    const NetworkOrError parsed = ParseNetwork(Typed(answer->left(200)));
    if (const auto* problem = std::get_if<Problem>(&parsed))
        return refuse(Qs(*problem));
    const IpNetwork network = std::get<AddressInNetwork>(parsed).network;
    apply(QStringLiteral("添加网络"), network,
          [network](Plan& plan) { return AddRoot(plan, network); });
}

void PlanWindow::find()
{
    const std::optional<QString> answer = ask(msg::PlanFindPrompt, QStringLiteral("查找"));
    if (!answer || answer->trimmed().isEmpty())
        return;
    // The same trimmed, capped text is used for the address and the name search, and is shown in
    // the not-found message.
    const QString text = answer->trimmed().left(200);
    BlockId found = kNoBlock;
    const NetworkOrError parsed = ParseNetwork(Typed(text), true);
    if (const auto* network = std::get_if<AddressInNetwork>(&parsed)) {
        found =
            text.contains(QLatin1Char('/')) ? plan().findByNetwork(network->network) : kNoBlock;
        if (found == kNoBlock)
            found = plan().findByAddress(network->address);
    }
    if (found == kNoBlock) {
        // By name: the next block of that name after the chosen one, round to the first.
        const std::vector<BlockId> named = plan().findByName(text.toStdString());
        if (!named.empty()) {
            found = named.front();
            const BlockId at = currentBlock();
            // Cycles through same-named blocks: with named {4, 9, 12}, current 9 gives 12, current
            // 12 or a row not among them gives 4.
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
    // Each new document gets its own window through the owner.
    m_owner.newWindow();
}

void PlanWindow::open()
{
    if (!m_services.dialogs)
        return;
    const QString path = m_document->filePath();
    const QString start = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    // The dialog starts in the folder of the current file, if any.
    const std::optional<QString> chosen = m_services.dialogs->askOpenFileName(
        this, QStringLiteral("打开地址规划"), start,
        {QStringLiteral("地址规划文件 (*.qplan)"), QStringLiteral("所有文件 (*)")});
    // The owner is given this window along with the path and decides where the file opens.
    if (chosen)
        m_owner.openFile(*chosen, this);
}

std::optional<QString> PlanWindow::askSavePath()
{
    if (!m_services.dialogs)
        return std::nullopt;
    const QString path = m_document->filePath();
    // Suggests the current path, or the untitled name with .qplan.
    const QString start =
        path.isEmpty() ? Words(msg::PlanUntitled) + QStringLiteral(".qplan") : path;
    std::optional<QString> chosen =
        m_services.dialogs->askSaveFileName(this, QStringLiteral("保存地址规划"), start);
    // The check ignores case: "plan.QPLAN" is kept, "plan" becomes "plan.qplan".
    if (chosen && !chosen->endsWith(QStringLiteral(".qplan"), Qt::CaseInsensitive))
        chosen->append(QStringLiteral(".qplan"));
    return chosen;
}

void PlanWindow::save()
{
    // An untitled plan has nowhere to go, so the path is asked for.
    if (m_document->filePath().isEmpty())
        return saveAs();
    if (mayChange())
        m_document->saveTo(m_document->filePath());
}

void PlanWindow::saveAs()
{
    if (!mayChange())
        return;
    if (const std::optional<QString> path = askSavePath())
        m_document->saveTo(*path);
}

void PlanWindow::exportTable(bool workbook)
{
    if (!m_services.dialogs || !mayChange())
        return;
    const QString path = m_document->filePath();
    // completeBaseName drops only the last suffix: "site.v2.qplan" suggests "site.v2.xlsx".
    const QString base =
        path.isEmpty() ? Words(msg::PlanUntitled) : QFileInfo(path).completeBaseName();
    const std::optional<QString> chosen = m_services.dialogs->askSaveFileName(
        this, workbook ? QStringLiteral("导出 Excel 工作簿") : QStringLiteral("导出 CSV"),
        base + (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".csv")));
    // The result comes back later through the document's exported signal.
    if (chosen)
        m_document->exportTable(*chosen, workbook);
}

void PlanWindow::exportMap(bool svg)
{
    // Unlike the table export, the map is written on this thread and its result shown here
    // directly.
    const MapExport& write = svg ? m_mapSvg : m_mapPng;
    if (!write || !m_services.dialogs || !mayChange())
        return;
    const QString file = m_document->filePath();
    const QString base =
        file.isEmpty() ? Words(msg::PlanUntitled) : QFileInfo(file).completeBaseName();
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
    // Stored as an absolute path, so one file opened by two relative paths is listed once.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves a reopened file to the front: [b, a] with a opened gives
    // [a, b].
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
        // "&1" to "&8" make the number an accelerator; each action captures its own path.
        QAction* action = recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(number).arg(QDir::toNativeSeparators(path)));
        connect(action, &QAction::triggered, this,
                [this, path] { m_owner.openFile(path, this); });
    }
    recentMenu->setEnabled(!recent.isEmpty());
}

// --- closing ------------------------------------------------------------------------------

bool PlanWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the tree are handled here.
    if (watched != m_tree || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Left and Right open and close rows, as in any tree; with Ctrl they go from cell to cell,
    // so that VLAN and note are reached from the keyboard.
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) &&
        key->modifiers() == Qt::ControlModifier) {
        const QModelIndex current = m_tree->currentIndex();
        // At the first or last column nothing moves, but the key is still consumed, so the tree
        // does not open or close the row.
        const int column = current.column() + (key->key() == Qt::Key_Right ? 1 : -1);
        if (current.isValid() && column >= 0 && column < PlanTreeModel::ColumnCount) {
            // NoUpdate moves the current cell without touching the row selection.
            m_tree->selectionModel()->setCurrentIndex(current.siblingAtColumn(column),
                                                      QItemSelectionModel::NoUpdate);
            m_tree->scrollTo(m_tree->currentIndex());
        }
        return true;
    }
    // F2 on a cell that cannot be edited edits the row's name, the cell people change most.
    if (key->key() == Qt::Key_F2) {
        const QModelIndex current = m_tree->currentIndex();
        // F2 on an editable cell falls through to the tree's own edit; nothing is edited while a
        // worker reads the plan.
        if (current.isValid() && !(current.flags() & Qt::ItemIsEditable) && !m_document->isBusy()) {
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
    // With a worker running: if a save was started in order to close, the close waits for it;
    // otherwise the worker is cancelled and the close goes on.
    if (m_document->isBusy()) {
        // A save that was to close the window closes it when it is done.
        if (m_closeAfterSave) {
            event->ignore();
            return;
        }
        m_document->cancel();
    }
    // After a failed load m_discarded skips the question; with no dialogs service the answer
    // counts as Cancel, so the window stays.
    if (!m_discarded && m_document->isModified()) {
        const SaveChoice choice =
            m_services.dialogs
                ? m_services.dialogs->askSaveChanges(
                      this, Words(msg::PlanUnsavedQuestion).arg(displayName()), Caption())
                : SaveChoice::Cancel;
        if (choice == SaveChoice::Cancel) {
            event->ignore();
            return;
        }
        if (choice == SaveChoice::Save) {
            // The close is refused now; the saved handler closes the window once the save
            // succeeds. No path chosen leaves the window open, with m_closeAfterSave still false.
            event->ignore();
            const std::optional<QString> path =
                m_document->filePath().isEmpty() ? askSavePath()
                                                 : std::optional(m_document->filePath());
            if (!path)
                return;
            m_closeAfterSave = true;
            m_document->saveTo(*path);
            return;
        }
    }
    // Reached on Discard or with nothing to save; the document is closed before the window is
    // deleted.
    m_document->close();
    event->accept();
}

void PlanWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Accepted if any URL is a plan file, so a drop of mixed files can still proceed.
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
        // The first may open here; the others open beside it.
        m_owner.openFile(url.toLocalFile(), taken ? nullptr : this);
        taken = true;
    }
    if (taken)
        event->acceptProposedAction();
}

} // namespace quorvel
