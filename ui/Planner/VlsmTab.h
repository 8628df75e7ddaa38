#pragma once

#include <memory>

#include "PlannerTab.h"
#include "Services.h"
#include "plan/Plan.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QUndoStack;

namespace quorvel::planner {

class AddressMap;
class BackgroundJob;
class FieldMessage;
class RequirementsModel;
class VlsmResultModel;

// VLSM 规划: a parent network and a table of named host requirements, planned off the window's
// thread; the blocks are shown as a table and as a map of the parent's addresses.
class VlsmTab : public PlannerTab {
    Q_OBJECT
public:
    explicit VlsmTab(const Services& services, QWidget* parent = nullptr);
    ~VlsmTab() override;

    void compute() override;
    ExportTable exportTable() const override;
    QString exportName() const override { return QStringLiteral("VLSM规划.csv"); }
    void saveInputs(QSettings& settings) const override;
    void loadInputs(const QSettings& settings) override;

    RequirementsModel* requirements() const { return m_requirementsModel; }
    VlsmResultModel* result() const { return m_resultModel; }
    AddressMap* map() const { return m_map; }
    BackgroundJob* job() const { return m_job; }
    BackgroundJob* pasteJob() const { return m_pasteJob; }
    // Reads the requirements kept from the last run when there are many; until it has, the
    // table holds only what was added meanwhile and nothing is kept over them.
    BackgroundJob* keptJob() const { return m_keptJob; }
    // The requirements table's edits, pastes, added and removed rows.
    QUndoStack* undoStack() const { return m_undoStack; }
    // Adds the lines as requirements, as a paste into the table does.
    void pasteText(const QString& text);
    void saveMap();
    // The result shown as a new, unsaved address plan in its own window.
    void openAsPlan();

signals:
    // 在地址规划中打开: the result as a plan, for the owner of the plan windows to show.
    void planRequested(const quorvel::Plan& plan);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRow();
    void removeRows();
    void pasteClipboard();
    void showProblems(const QStringList& problems);

    Services m_services;
    QLineEdit* m_network;
    FieldMessage* m_networkMessage;
    RequirementsModel* m_requirementsModel;
    QTableView* m_requirements;
    FieldMessage* m_message;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QLabel* m_summary;
    AddressMap* m_map;
    VlsmResultModel* m_resultModel;
    QTableView* m_result;
    BackgroundJob* m_job;
    BackgroundJob* m_pasteJob;
    BackgroundJob* m_keptJob;
    QUndoStack* m_undoStack;
};

} // namespace quorvel::planner
