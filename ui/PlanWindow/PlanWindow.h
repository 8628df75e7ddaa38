#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "Services.h"
#include "plan/Plan.h"
#include "plan/PlanEdit.h"

class QAction;
class QLockFile;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeView;
class QUndoStack;
class QVBoxLayout;

namespace quorvel {

namespace planner {
class BackgroundJob;
class FieldMessage;
} // namespace planner

namespace planwindow {
class PlanMap;
class PlanTreeModel;
struct RecoveryGate;
} // namespace planwindow

// 地址规划: one address plan as a document, shown as a tree table of its blocks with the names,
// VLANs and notes people give them. Every change is a step on the undo stack; opening, saving,
// exporting and the splits that make many blocks run off the window's thread, the window
// refusing other changes meanwhile. While there are unsaved changes a recovery copy is kept.
class PlanWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlanWindow(const Services& services, QWidget* parent = nullptr);
    ~PlanWindow() override;

    // A new window for the file, opened off the thread; it says why when the file is refused.
    static PlanWindow* OpenFile(const Services& services, const QString& path);
    // A new unsaved document holding the plan (from a VLSM result, or a recovery copy).
    static PlanWindow* OpenPlan(const Services& services, Plan plan);
    // A new window for a recovery copy left by an earlier run: an unsaved document that keeps
    // its copy in that file. A copy that cannot be read is said so and deleted.
    static PlanWindow* OpenRecovery(const Services& services, const QString& recoveryPath);

    // --- for the address map above the table ---
    const Plan& plan() const { return *m_plan; }
    // The block the table's current row stands for; kNoBlock when none.
    BlockId currentBlock() const;
    QWidget* mapArea() const { return m_mapArea; }
    planwindow::PlanMap* map() const { return m_map; }
    // Pictures of the map for 导出 → 地址图 PNG / SVG: each writes the file and returns why it
    // could not, or nothing. The actions stay disabled while none is set.
    using MapExport = std::function<std::optional<QString>(const QString& path)>;
    void setMapExports(MapExport png, MapExport svg);

    // --- the document ---
    QString filePath() const { return m_path; }
    bool isModified() const;
    bool isBusy() const;
    QUndoStack* undoStack() const { return m_undo; }
    QTreeView* tree() const { return m_tree; }
    planwindow::PlanTreeModel* model() const { return m_model; }
    // Where the recovery copy of this document goes.
    QString recoveryPath() const { return m_recoveryPath; }
    // Writes the recovery copy now when there are unsaved changes; `wait`: on this thread.
    void writeRecovery(bool wait = false);

    // Starts reading the file into this window, replacing its plan.
    void load(const QString& path, bool recovery = false);
    // Starts a save to the path; `closeAfter`: the window closes once it is saved.
    void saveTo(const QString& path, bool closeAfter = false);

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
    void updateTitle();
    void updateActions();
    // Runs a core step on the plan and keeps it for undo; a refusal is shown.
    void apply(const QString& text, const std::function<EditOrProblem(Plan&)>& step);
    // Pushes a step already done to the plan.
    void pushDone(PlanEdit edit, const QString& text, std::size_t weight);
    // Changes the plan's shape: the rows are made anew and the open ones opened again.
    // The address map above the table, following the plan and the current row.
    void buildMap(QVBoxLayout* layout);
    void remake(const std::function<void()>& change);
    void reopen();
    void afterChange(const IpNetwork& at);
    std::optional<QString> editTags(BlockId id, const BlockTags& tags);
    // Does the change to a copy of the plan off the thread, which then takes the plan's place
    // and is handed to `done` on the window's thread.
    void runHeavy(const QString& note, std::function<std::optional<PlanEdit>(Plan&)> change,
                  std::function<void(std::optional<PlanEdit>)> done);
    // The step the undo stack would undo (`next`: redo), or none.
    const PlanEdit* stepAt(int index, std::size_t* weight) const;
    // A text the user gives for a step on the chosen block; nothing when none is chosen or the
    // question is cancelled.
    std::optional<QString> ask(const char* prompt, const QString& caption);
    void refuse(const QString& text);
    void exportTable(bool workbook);
    void exportMap(bool svg);
    void rememberRecent(const QString& path);
    void fillRecentMenu();
    void removeRecovery();
    void setRecoveryPath(const QString& path);
    bool mayChange();

    Services m_services;
    std::unique_ptr<Plan> m_plan;
    QString m_path;
    QString m_recoveryPath;
    planwindow::PlanTreeModel* m_model;
    QTreeView* m_tree;
    QWidget* m_mapArea;
    planwindow::PlanMap* m_map = nullptr;
    QTimer* m_mapRefresh = nullptr;

    planner::FieldMessage* m_message;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QUndoStack* m_undo;
    planner::BackgroundJob* m_job;
    planner::BackgroundJob* m_recoveryJob;
    QTimer m_recoveryTimer;
    int m_recoveredAt = -1; // the undo index the recovery copy holds
    std::shared_ptr<planwindow::RecoveryGate> m_recoveryGate;
    std::unique_ptr<QLockFile> m_recoveryLock;
    std::vector<IpNetwork> m_open; // the rows open in the tree, by network
    bool m_reopening = false;
    bool m_applied = false; // the command about to run has already been done to the plan
    bool m_closeAfterSave = false;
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
