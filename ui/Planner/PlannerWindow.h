#pragma once

#include <QWidget>

#include "Services.h"
#include "plan/Plan.h"

class QSettings;
class QTabWidget;

namespace quorvel {

namespace planner {
class FieldMessage;
class PlannerTab;
struct ExportTable;
} // namespace planner

// 子网规划: classless planning for IPv4 and IPv6 in four tabs, with copy and CSV save of
// whichever result is in front. Laid out by Qt's layouts, so it scales and resizes; its size,
// place and every input are kept in the user's settings between runs.
class PlannerWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlannerWindow(const Services& services, QWidget* parent = nullptr);
    ~PlannerWindow() override;

    QTabWidget* tabs() const { return m_tabs; }
    planner::PlannerTab* currentTab() const;

    // The result in front as tab-separated text on the clipboard.
    void copyResult();
    // The result in front as a CSV file the user chooses.
    void saveResult();
    void saveSettings() const;
    // Whether a size and place were kept from an earlier run.
    bool restoredGeometry() const { return m_restoredGeometry; }

signals:
    // The VLSM tab's result is to open as an address plan.
    void planRequested(const quorvel::Plan& plan);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadSettings();
    // Tells why an output cannot be made, or nothing when it can.
    QString refuseExport(const planner::ExportTable& table) const;

    Services m_services;
    QTabWidget* m_tabs;
    // Refusals in the same red as the fields' own, other news in the window's colour.
    planner::FieldMessage* m_status;
    QList<planner::PlannerTab*> m_plannerTabs;
    bool m_restoredGeometry = false;
};

} // namespace quorvel
