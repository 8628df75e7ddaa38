#pragma once

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

#include "Services.h"
#include "plan/Plan.h"
#include "plan/PlanEdit.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace quorvel {

namespace planner {
class FieldMessage;
} // namespace planner

namespace planwindow {
class PlanDocument;
class PlanMap;
class PlanTreeModel;
class PlanWindows;
} // namespace planwindow

// 地址规划: the window that shows one address plan document as a tree table of its blocks, with
// the names, VLANs and notes people give them, and the address map above it. It asks, words and
// draws; the document does every change, file and thread. Plan windows are made by their owner
// (PlanWindows), which knows them all.
class PlanWindow : public QMainWindow {
    Q_OBJECT
public:
    PlanWindow(const Services& services, planwindow::PlanWindows& owner,
               QWidget* parent = nullptr);
    ~PlanWindow() override;

    planwindow::PlanDocument* document() const { return m_document; }
    const Plan& plan() const;
    // The block the table's current row stands for; kNoBlock when none.
    BlockId currentBlock() const;
    QTreeView* tree() const { return m_tree; }
    planwindow::PlanTreeModel* model() const { return m_model; }
    QWidget* mapArea() const { return m_mapArea; }
    planwindow::PlanMap* map() const { return m_map; }
    // Pictures of the map for 导出 → 地址图 PNG / SVG: each writes the file and returns why it
    // could not, or nothing. The actions stay disabled while none is set.
    using MapExport = std::function<std::optional<QString>(const QString& path)>;
    void setMapExports(MapExport png, MapExport svg);

    // The window was opened for a file or a recovery copy alone: it goes when that is refused.
    void closeIfRefused() { m_closeIfRefused = true; }
    // A save was asked for on closing: the window closes once it is done.
    bool isClosingAfterSave() const { return m_closeAfterSave; }

public slots:
    void selectBlock(BlockId id);
    void save();
    void saveAs();
    void open();
    void newDocument();
    void undo();
    void redo();
    void split();
    void splitTo();
    void join();
    void allocate();
    void clear();
    void addNetwork();
    void find();

signals:
    void planChanged();
    void currentBlockChanged(BlockId id);
    // A load or save finished (successfully or not): for those waiting on the window.
    void fileDone(bool ok);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    // The address map above the table, following the plan and the current row.
    void buildMap(QVBoxLayout* layout);
    void connectDocument();
    void updateTitle();
    void updateActions();
    QString displayName() const;
    // Runs a core step on the chosen block; a refusal is shown and the choice of row kept.
    void apply(const QString& text, const IpNetwork& at,
               const std::function<EditOrProblem(Plan&)>& step);
    std::optional<QString> editTags(BlockId id, const BlockTags& tags);
    // The rows were made anew: the ones that were open are opened again, by network.
    void reopen();
    void afterStep(const IpNetwork& at);
    // A text the user gives for a step on the chosen block; nothing when none is chosen or the
    // question is cancelled.
    std::optional<QString> ask(const char* prompt, const QString& caption);
    // The file to save to, asked; nothing when the question is cancelled.
    std::optional<QString> askSavePath();
    void refuse(const QString& text);
    void box(const QString& text);
    void exportTable(bool workbook);
    void exportMap(bool svg);
    void rememberRecent(const QString& path);
    void fillRecentMenu();
    bool mayChange();

    Services m_services;
    planwindow::PlanWindows& m_owner;
    planwindow::PlanDocument* m_document;
    planwindow::PlanTreeModel* m_model;
    QTreeView* m_tree;
    QWidget* m_mapArea;
    planwindow::PlanMap* m_map = nullptr;
    QTimer* m_mapRefresh = nullptr;

    planner::FieldMessage* m_message;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    std::vector<IpNetwork> m_open; // the rows open in the tree, by network
    bool m_reopening = false;
    bool m_closeAfterSave = false;
    bool m_closeIfRefused = false;
    bool m_discarded = false;
    MapExport m_mapPng, m_mapSvg;

public:
    // Menus and actions, by their objectNames.
    QAction *newAction, *openAction, *saveAction, *saveAsAction, *closeAction;
    QAction *exportCsvAction, *exportWorkbookAction, *exportPngAction, *exportSvgAction;
    QAction *undoAction, *redoAction, *splitAction, *splitToAction, *joinAction, *allocateAction,
        *clearAction, *addNetworkAction, *findAction;
    QMenu* recentMenu;
};

} // namespace quorvel
