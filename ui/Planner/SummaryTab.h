#pragma once

#include <memory>

#include "PlannerTab.h"
#include "Services.h"
#include "classless/Summarize.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quorvel::planner {

class BackgroundJob;
class FieldMessage;
class NetworkListEdit;
class SummaryModel;

// 路由汇总: a list of networks, addresses, ranges or registry records, less a second such list,
// as the fewest CIDR blocks that hold what remains, each family its own list, with the one
// supernet that covers them. Reading, taking away and merging run off the window's thread, so
// a million lines leave the window free. The result is copied as plain lines, as a WireGuard
// AllowedIPs line or as router commands from a template.
class SummaryTab : public PlannerTab {
    Q_OBJECT
public:
    explicit SummaryTab(const Services& services, QWidget* parent = nullptr);
    ~SummaryTab() override;

    void compute() override;
    ExportTable exportTable() const override;
    QString exportName() const override { return QStringLiteral("路由汇总.csv"); }
    void saveInputs(QSettings& settings) const override;
    void loadInputs(const QSettings& settings) override;

    // Asks for a file and reads it into the networks field off the window's thread.
    void openFile();
    void copyNetworks();
    void copyWireGuard();
    void copyWithTemplate();

    NetworkListEdit* input() const { return m_input; }
    NetworkListEdit* exclusions() const { return m_exclude; }
    QComboBox* country() const { return m_country; }
    QLineEdit* lineTemplate() const { return m_template; }   // IPv4
    QLineEdit* lineTemplate6() const { return m_template6; } // IPv6
    SummaryModel* model() const { return m_model; }
    BackgroundJob* job() const { return m_job; }
    // Looks for the countries of registry records in what was pasted or opened.
    BackgroundJob* countryScan() const { return m_scan; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scanCountries();
    void showCountries(const QStringList& found);
    // The result's blocks, or nothing after saying there are none.
    bool haveResult();

    Services m_services;
    NetworkListEdit* m_input;
    NetworkListEdit* m_exclude;
    QLabel* m_countryLabel;
    QComboBox* m_country;
    FieldMessage* m_message;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QLabel* m_supernet;
    SummaryModel* m_model;
    QTableView* m_result;
    QComboBox* m_presets;
    QLineEdit* m_template;
    QLineEdit* m_template6;
    FieldMessage* m_templateMessage;
    BackgroundJob* m_job;
    BackgroundJob* m_scan;
};

} // namespace quorvel::planner
