#pragma once

#include <memory>

#include "PlannerTab.h"
#include "planning/Summarize.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quorvel::planner {

class BackgroundJob;
class FieldMessage;
class NetworkListEdit;
class SummaryModel;

// 路由汇总: pasted networks and addresses, one per line, merged into the minimal CIDR list and
// the one supernet that covers them. Reading and merging run off the window's thread, so a
// million lines leave the window free.
class SummaryTab : public PlannerTab {
    Q_OBJECT
public:
    explicit SummaryTab(QWidget* parent = nullptr);
    ~SummaryTab() override;

    void compute() override;
    ExportTable exportTable() const override;
    QString exportName() const override { return QStringLiteral("路由汇总.csv"); }
    void saveInputs(QSettings& settings) const override;
    void loadInputs(const QSettings& settings) override;

    NetworkListEdit* input() const { return m_input; }
    SummaryModel* model() const { return m_model; }
    BackgroundJob* job() const { return m_job; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NetworkListEdit* m_input;
    QLabel* m_held;
    QPushButton* m_release;
    FieldMessage* m_message;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QLabel* m_supernet;
    SummaryModel* m_model;
    QTableView* m_result;
    BackgroundJob* m_job;
};

} // namespace quorvel::planner
