#include "SplitTableView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

#include "SplitTableModel.h"

namespace quorvel::planner {

namespace {

// A scroll bar's range is an int; past this many positions its value is mapped onto rows.
constexpr int BarPositions = 1 << 30;

} // namespace

SplitTableView::SplitTableView(SplitTableModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_table(new QTableView), m_bar(new QScrollBar(Qt::Vertical))
{
    m_table->setObjectName(QStringLiteral("splitTable"));
    m_bar->setObjectName(QStringLiteral("splitScrollBar"));
    m_table->setModel(model);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    // The two ends of an address tell subnets apart; its middle is what a narrow column gives up.
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->verticalHeader()->hide();
    // Every row the same height, so no row is ever measured.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    setFocusProxy(m_table);

    connect(m_bar, &QScrollBar::actionTriggered, this, &SplitTableView::barAction);
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        // Values this view set for a row of its own choosing are already in place.
        if (value != barValueFor(m_top))
            setTop(topForBarValue(value));
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_showingCurrent && current.isValid())
                    m_current = m_model->top() + static_cast<uint128>(current.row());
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A new page: the selection follows the subnet, not the row of the page.
        showCurrent();
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_bar);
    updateBar();
}

uint128 SplitTableView::total() const
{
    return m_model->total();
}

int SplitTableView::visibleRows() const
{
    const int rowHeight = std::max(1, m_table->verticalHeader()->defaultSectionSize());
    return std::max(1, m_table->viewport()->height() / rowHeight);
}

uint128 SplitTableView::maxTop() const
{
    const auto visible = static_cast<uint128>(visibleRows());
    return total() > visible ? total() - visible : 0;
}

void SplitTableView::reset()
{
    m_current.reset();
    m_top = 0;
    m_model->setPage(0, visibleRows() + 1);
    // A page of the same size is only repainted, which would leave the old row highlighted.
    showCurrent();
    updateBar();
}

int SplitTableView::barValueFor(uint128 top) const
{
    const uint128 last = maxTop();
    if (last <= BarPositions)
        return static_cast<int>(top);
    return static_cast<int>(top * BarPositions / last);
}

uint128 SplitTableView::topForBarValue(int value) const
{
    const uint128 last = maxTop();
    if (last <= BarPositions)
        return static_cast<uint128>(std::max(0, value));
    return static_cast<uint128>(std::max(0, value)) * last / BarPositions;
}

void SplitTableView::updateBar()
{
    const uint128 last = maxTop();
    const QSignalBlocker block(m_bar);
    m_bar->setRange(0, last <= BarPositions ? static_cast<int>(last) : BarPositions);
    m_bar->setPageStep(last <= BarPositions ? visibleRows() : std::max(1, BarPositions / 1000));
    m_bar->setSingleStep(1);
    m_bar->setValue(barValueFor(m_top));
}

void SplitTableView::setTop(uint128 top)
{
    top = std::min(top, maxTop());
    m_top = top;
    m_model->setPage(top, visibleRows() + 1);
    showCurrent();
    // Range, steps and value together, as the number of rows in sight may have changed too.
    updateBar();
}

// Steps of the bar move by rows and pages of rows; only dragging the slider jumps by position.
void SplitTableView::barAction(int action)
{
    const auto page = static_cast<uint128>(std::max(1, visibleRows() - 1));
    uint128 top = m_top;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        top = top + 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        top = top > 0 ? top - 1 : 0;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        top = top + page;
        break;
    case QAbstractSlider::SliderPageStepSub:
        top = top > page ? top - page : 0;
        break;
    case QAbstractSlider::SliderToMinimum:
        top = 0;
        break;
    case QAbstractSlider::SliderToMaximum:
        top = maxTop();
        break;
    default:
        return;
    }
    setTop(top);
    m_bar->setSliderPosition(barValueFor(m_top));
}

void SplitTableView::scrollToRow(uint128 row)
{
    const auto visible = static_cast<uint128>(visibleRows());
    if (row >= m_top && row < m_top + visible)
        return;
    setTop(row > visible / 2 ? row - visible / 2 : 0);
}

void SplitTableView::selectRow(uint128 row)
{
    if (row >= total())
        return;
    m_current = row;
    scrollToRow(row);
    showCurrent();
    m_table->setFocus();
}

// The current subnet, kept as a number of its own, is drawn selected when it is on the page.
void SplitTableView::showCurrent()
{
    m_showingCurrent = true;
    QItemSelectionModel* selection = m_table->selectionModel();
    const uint128 top = m_model->top();
    if (m_current && *m_current >= top &&
        *m_current < top + static_cast<uint128>(m_model->rowCount())) {
        const int column = std::max(0, selection->currentIndex().column());
        const QModelIndex index = m_model->index(static_cast<int>(*m_current - top), column);
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selection->clearSelection();
    }
    m_showingCurrent = false;
}

void SplitTableView::moveCurrent(uint128 row)
{
    if (total() == 0)
        return;
    m_current = std::min(row, total() - 1);
    keepCurrentInSight();
    showCurrent();
}

void SplitTableView::keepCurrentInSight()
{
    if (!m_current)
        return;
    const auto visible = static_cast<uint128>(visibleRows());
    if (*m_current < m_top)
        setTop(*m_current);
    else if (*m_current >= m_top + visible)
        setTop(*m_current - visible + 1);
}

bool SplitTableView::handleKey(int key)
{
    if (total() == 0)
        return false;
    const uint128 current = m_current.value_or(m_top);
    const auto page = static_cast<uint128>(std::max(1, visibleRows() - 1));
    switch (key) {
    case Qt::Key_Down:
        moveCurrent(m_current ? current + 1 : current);
        return true;
    case Qt::Key_Up:
        moveCurrent(current > 0 ? current - 1 : 0);
        return true;
    case Qt::Key_PageDown:
        moveCurrent(current + page);
        return true;
    case Qt::Key_PageUp:
        moveCurrent(current > page ? current - page : 0);
        return true;
    // Rows are selected whole, so Home and End go to the first and last subnet, with or
    // without Ctrl.
    case Qt::Key_Home:
        moveCurrent(0);
        return true;
    case Qt::Key_End:
        moveCurrent(total() - 1);
        return true;
    default:
        return false;
    }
}

bool SplitTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key()))
            return true;
    } else if (watched == m_table->viewport()) {
        if (event->type() == QEvent::Wheel) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const int notches = wheel->angleDelta().y() / 120;
            const auto rows =
                static_cast<uint128>(std::abs(notches) * QApplication::wheelScrollLines());
            if (notches < 0)
                setTop(m_top + rows);
            else if (notches > 0)
                setTop(m_top > rows ? m_top - rows : 0);
            return true;
        }
        // A change of height (the horizontal scroll bar coming or going among them) keeps the
        // current subnet in sight.
        if (event->type() == QEvent::Resize) {
            applyColumnWidths();
            setTop(m_top);
            keepCurrentInSight();
            updateBar();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SplitTableView::setColumnWidths(QList<int> natural, QList<int> least)
{
    m_naturalWidths = std::move(natural);
    m_leastWidths = std::move(least);
    applyColumnWidths();
}

void SplitTableView::applyColumnWidths()
{
    const qsizetype count = std::min(m_naturalWidths.size(), m_leastWidths.size());
    int wanted = 0;
    int slack = 0;
    for (qsizetype c = 0; c < count; ++c) {
        wanted += m_naturalWidths[c];
        slack += std::max(0, m_naturalWidths[c] - m_leastWidths[c]);
    }
    const int available = m_table->viewport()->width();
    // What each column gives up is in proportion to what it could give up.
    const int shortfall = std::clamp(wanted - available, 0, slack);
    int given = 0;
    for (qsizetype c = 0; c < count; ++c) {
        const int canGive = std::max(0, m_naturalWidths[c] - m_leastWidths[c]);
        const int gives =
            slack == 0
                ? 0
                : static_cast<int>((static_cast<qint64>(shortfall) * canGive + slack - 1) / slack);
        const int give = std::min(gives, shortfall - given);
        given += give;
        m_table->setColumnWidth(static_cast<int>(c), m_naturalWidths[c] - give);
    }
}

} // namespace quorvel::planner
