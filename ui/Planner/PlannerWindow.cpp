#include "PlannerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/BackgroundJob.h"
#include "Clipboard.h"
#include "Dialogs.h"
#include "FieldMessage.h"
#include "InfoTab.h"
#include "Messages.h"
#include "PlannerText.h"
#include "RequirementsModel.h"
#include "SplitTab.h"
#include "SplitTableView.h"
#include "SummaryTab.h"
#include "VlsmTab.h"

namespace quorvel {

using namespace planner;

namespace {

const QString SettingsGroup = QStringLiteral("planner");

} // namespace

PlannerWindow::PlannerWindow(const Services& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_tabs(new QTabWidget), m_status(new FieldMessage)
{
    setObjectName(QStringLiteral("plannerWindow"));
    setWindowTitle(QStringLiteral("子网规划"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_tabs->setObjectName(QStringLiteral("plannerTabs"));
    m_status->setObjectName(QStringLiteral("plannerStatus"));

    auto* info = new InfoTab;
    info->setObjectName(QStringLiteral("infoTab"));
    auto* split = new SplitTab;
    split->setObjectName(QStringLiteral("splitTab"));
    auto* vlsm = new VlsmTab(m_services);
    vlsm->setObjectName(QStringLiteral("vlsmTab"));
    connect(vlsm, &VlsmTab::planRequested, this, &PlannerWindow::planRequested);
    auto* summary = new SummaryTab(m_services);
    summary->setObjectName(QStringLiteral("summaryTab"));
    m_tabs->addTab(info, QStringLiteral("地址信息"));
    m_tabs->addTab(split, QStringLiteral("CIDR 划分"));
    m_tabs->addTab(vlsm, QStringLiteral("VLSM 规划"));
    m_tabs->addTab(summary, QStringLiteral("路由汇总"));
    m_plannerTabs = {info, split, vlsm, summary};
    // A tab's field takes the keyboard as soon as the tab is chosen.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        m_status->clear();
        if (QWidget* tab = m_tabs->currentWidget())
            tab->setFocus();
    });

    auto* copy = new QPushButton(QStringLiteral("复制结果(&Y)"));
    copy->setObjectName(QStringLiteral("plannerCopy"));
    copy->setToolTip(QStringLiteral("以制表符分隔、带表头复制，可直接粘贴到电子表格"));
    auto* save = new QPushButton(QStringLiteral("保存为 CSV(&S)…"));
    save->setObjectName(QStringLiteral("plannerSave"));
    connect(copy, &QPushButton::clicked, this, &PlannerWindow::copyResult);
    connect(save, &QPushButton::clicked, this, &PlannerWindow::saveResult);
    auto* saveAction = new QAction(this);
    saveAction->setShortcut(QKeySequence::Save);
    connect(saveAction, &QAction::triggered, this, &PlannerWindow::saveResult);
    addAction(saveAction);
    save->setToolTip(QStringLiteral("Ctrl+S"));

    // Ctrl+Tab and Ctrl+PgDn (with Shift, Ctrl+PgUp) switch tabs wherever the focus is: the tables
    // and text fields would otherwise take them as moves of their own.
    const auto switchTabs = [this](const QList<QKeySequence>& keys, int step) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, m_tabs, [this, step] {
            const int count = m_tabs->count();
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
        });
        addAction(action);
    };
    switchTabs({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
               1);
    switchTabs({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
               -1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    // Keeps the buttons at the right while the status line is empty and hidden.
    bottom->addStretch();
    bottom->addWidget(copy);
    bottom->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);

    // What the status line says of the result in front is out of date once another computation
    // starts or another result is shown.
    const QList<BackgroundJob*> jobs = m_tabs->findChildren<BackgroundJob*>();
    for (BackgroundJob* job : jobs) {
        connect(job, &BackgroundJob::started, m_status, &FieldMessage::clear);
        connect(job, &BackgroundJob::cancelled, m_status,
                [this] { m_status->note(QStringLiteral("已取消")); });
    }
    for (QAbstractItemModel* model : m_tabs->findChildren<QAbstractItemModel*>())
        if (!qobject_cast<RequirementsModel*>(model))
            connect(model, &QAbstractItemModel::modelReset, m_status, &FieldMessage::clear);
    for (const PlannerTab* tab : m_plannerTabs)
        connect(tab, &PlannerTab::resultReplaced, m_status, &FieldMessage::clear);
    // Escape calls off what the tab in front is computing; only then, so that elsewhere it stays
    // the key that ends an edit.
    auto* cancel = new QAction(this);
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    cancel->setEnabled(false);
    connect(cancel, &QAction::triggered, this, [this] {
        for (BackgroundJob* job : currentTab()->findChildren<BackgroundJob*>())
            job->cancel();
    });
    addAction(cancel);
    const auto updateCancel = [this, cancel] {
        bool running = false;
        for (const BackgroundJob* job : currentTab()->findChildren<BackgroundJob*>())
            running = running || job->isRunning();
        cancel->setEnabled(running);
    };
    for (BackgroundJob* job : jobs) {
        connect(job, &BackgroundJob::started, cancel, updateCancel);
        connect(job, &BackgroundJob::stopped, cancel, updateCancel);
    }
    connect(m_tabs, &QTabWidget::currentChanged, cancel, updateCancel);

    // A first size from the font, so that scale and font size never clip the tables.
    const QFontMetrics metrics = fontMetrics();
    // ... but never larger than the screen, as at 200 % scaling on a small display.
    // Wide enough for a row of an IPv6 split, with room for the window's and the table's frames.
    const int ipv6Row = SplitTab::TableWidthForIpv6(split->view()->table()) + metrics.height() * 4;
    QSize size(std::max(metrics.height() * 62, ipv6Row), metrics.height() * 40);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    loadSettings();
    // The window opens ready for typing in the current tab's field, not on the row of tabs.
    if (QWidget* tab = m_tabs->currentWidget())
        tab->setFocus();
}

// The run may end with this window still open (the main window closed), so the inputs are kept
// here as well as on close.
PlannerWindow::~PlannerWindow()
{
    saveSettings();
}

PlannerTab* PlannerWindow::currentTab() const
{
    return static_cast<PlannerTab*>(m_tabs->currentWidget());
}

QString PlannerWindow::refuseExport(const ExportTable& table) const
{
    if (table.rows == 0)
        return QStringLiteral("还没有结果：请先计算。");
    if (table.rows > MaxExportRows) {
        const AddressCount exact = table.exactRows == AddressCount{}
                                       ? AddressCount{static_cast<uint128>(table.rows)}
                                       : table.exactRows;
        return QStringLiteral("结果有 %1 行，超过 %2 行，请用命令行工具 quorvel-cli 导出。")
            .arg(Qs(exact))
            .arg(MaxExportRows);
    }
    return QString();
}

void PlannerWindow::copyResult()
{
    const ExportTable table = currentTab()->exportTable();
    if (const QString refusal = refuseExport(table); !refusal.isEmpty()) {
        m_status->refuse(refusal);
        return;
    }
    m_services.clipboard->replaceText(ToTsv(table));
    m_status->note(QStringLiteral("已复制 %1 行。").arg(table.rows));
}

void PlannerWindow::saveResult()
{
    const ExportTable table = currentTab()->exportTable();
    if (const QString refusal = refuseExport(table); !refusal.isEmpty()) {
        m_status->refuse(refusal);
        return;
    }
    const std::optional<QString> path = m_services.dialogs->askSaveFileName(
        this, QStringLiteral("保存为 CSV"), currentTab()->exportName());
    if (!path)
        return;
    const QString failure = SaveWhole(*path, ToCsv(table));
    if (!failure.isEmpty()) {
        m_status->refuse(failure);
        m_services.dialogs->ok(this, failure, QString::fromUtf8(msg::CaptionError),
                               DialogIcon::Exclamation);
        return;
    }
    m_status->note(QStringLiteral("已保存到 %1。").arg(*path));
}

void PlannerWindow::closeEvent(QCloseEvent* event)
{
    saveSettings();
    QWidget::closeEvent(event);
}

void PlannerWindow::saveSettings() const
{
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("tab"), m_tabs->currentIndex());
    for (const PlannerTab* tab : m_plannerTabs)
        tab->saveInputs(settings);
    settings.endGroup();
}

void PlannerWindow::loadSettings()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup);
    m_restoredGeometry = restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    for (PlannerTab* tab : m_plannerTabs)
        tab->loadInputs(settings);
    m_tabs->setCurrentIndex(settings.value(QStringLiteral("tab"), 0).toInt());
    settings.endGroup();
}

} // namespace quorvel
