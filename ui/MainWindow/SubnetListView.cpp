/*
 * Shows a SubnetList in a scroll area that draws the rows itself, straight from the list. This way
 * a list of millions of lines costs only the rows in sight. The vertical scroll bar counts rows,
 * and its value is the top row. The selection is a vector of inclusive Range values kept sorted,
 * disjoint and non-adjacent. m_current is the focus row, m_anchor is where Shift ranges start, and
 * m_dragBase is the selection a drag adds to. Every step that changes these ends with
 * announceChanges, which tells a screen reader only what differs from what it was last told. Find
 * and details go through IDialogs and copy through IClipboard, and each is skipped when its
 * service is null.
 */
#include "SubnetListView.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>
#include <climits>

#include "Clipboard.h"
#include "Dialogs.h"
#include "Messages.h"
#include "SubnetDetailsText.h"
#include "SubnetListAccessible.h"
#include "WindowText.h"
#include "classful/SubnetLookup.h"

namespace quorvel {

namespace {

// Room between the box's edge and the text, as a text box leaves it.
constexpr int TextMargin = 2;

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SubnetListView::SubnetListView(IClipboard* clipboard, IDialogs* dialogs, QWidget* parent)
    : QAbstractScrollArea(parent), m_clipboard(clipboard), m_dialogs(dialogs),
      m_findAction(new QAction(QStringLiteral("查找地址…"), this)),
      m_detailsAction(new QAction(QStringLiteral("子网详情"), this))
{
    // StrongFocus lets both Tab and a click give the list the keyboard focus its selection keys
    // need.
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each line is drawn inside its row's width, so there is no horizontal scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Only the user's own scrolling lets go of the end of the list.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { m_followEnd = false; });

    m_findAction->setObjectName(QStringLiteral("findSubnet"));
    m_findAction->setShortcut(QKeySequence::Find);
    // Ctrl+F reaches this action only while the focus is in the list or its children.
    m_findAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_findAction->setShortcutVisibleInContextMenu(true);
    // The action must belong to the widget for its shortcut to work outside the context menu.
    addAction(m_findAction);
    connect(m_findAction, &QAction::triggered, this, &SubnetListView::find);
    m_detailsAction->setObjectName(QStringLiteral("subnetDetails"));
    connect(m_detailsAction, &QAction::triggered, this, [this] {
        // m_menuRow is set only while the context menu is open, so the menu acts on the row it was
        // opened for, and otherwise the action acts on the current row.
        if (const std::optional<std::size_t> row = m_menuRow ? m_menuRow : currentRow())
            showDetails(*row);
    });
    // Both actions start disabled, since the list starts empty.
    updateActions();
    updateScrollBar();
    InstallSubnetListAccessibility();
}

void SubnetListView::setList(SubnetList list)
{
    m_list = std::move(list);
    m_selection.clear();
    m_dragBase.clear();
    m_current = 0;
    m_anchor = 0;
    m_dragging = false;
    // Following the end is dropped before updateScrollBar, so a new list opens at its top; callers
    // that want the bottom call scrollToEnd afterwards.
    m_followEnd = false;
    updateActions();
    updateScrollBar();
    // Set after the range is updated, so the value 0 is not clamped to an old range.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (QAccessible::isActive()) {
        // Every row may have changed: readers ask the list again.
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    announceChanges();
}

QString SubnetListView::rowText(std::size_t row) const
{
    // Rows past the end read as empty, which is what a stale accessible row shows.
    if (row >= m_list.size())
        return QString();
    std::string line;
    m_list.appendLine(row, line);
    return ToQString(line);
}

void SubnetListView::announceChanges()
{
    // Without a reader nothing is kept or compared.
    if (!QAccessible::isActive())
        return;
    const std::optional<std::size_t> current = currentRow();
    // The focus row is announced only when it changed, exists, fits Qt's int index and the list
    // has focus.
    if (current != m_announcedCurrent && current && *current <= INT_MAX && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(static_cast<int>(*current));
        QAccessible::updateAccessibility(&focus);
    }
    // The whole range vectors are compared, so any added, dropped or reshaped range counts as a
    // change.
    if (m_selection != m_announcedSelection) {
        // One row selected is told as that row; anything larger as a change within the list.
        const bool one =
            m_selection.size() == 1 && m_selection.front().first == m_selection.front().last;
        QAccessibleEvent selection(this,
                                   one ? QAccessible::Selection : QAccessible::SelectionWithin);
        if (one && m_selection.front().first <= INT_MAX)
            selection.setChild(static_cast<int>(m_selection.front().first));
        QAccessible::updateAccessibility(&selection);
    }
    // Both values are recorded even when nothing was sent, so later calls report only new changes.
    m_announcedCurrent = current;
    m_announcedSelection = m_selection;
}

void SubnetListView::clear()
{
    setList(SubnetList());
}

QString SubnetListView::text() const
{
    QString out;
    // An empty list gives an empty string without asking the list for its size.
    if (m_list.empty())
        return out;
    out.reserve(static_cast<qsizetype>(m_list.textSize()));
    m_list.writeText([&out](std::string_view chunk) { out += ToQString(chunk); });
    return out;
}

QString SubnetListView::selectedText() const
{
    QString out;
    // Ranges are inclusive and writeLines takes an exclusive end, hence the +1; the ranges are
    // sorted, so the text comes out in list order.
    for (const Range& range : m_selection)
        m_list.writeLines(range.first, range.last + 1,
                          [&out](std::string_view chunk) { out += ToQString(chunk); });
    return out;
}

void SubnetListView::selectAll()
{
    if (m_list.empty())
        return;
    // One inclusive range covers every row; the focus row and anchor stay where they were.
    m_selection = {{0, m_list.size() - 1}};
    viewport()->update();
    announceChanges();
}

void SubnetListView::clearSelection()
{
    m_selection.clear();
    viewport()->update();
    announceChanges();
}

// Ctrl+A then Ctrl+C selects millions of lines: their text is written only when pasted, from
// the list and the selection as they are now.
void SubnetListView::copy() const
{
    // With no clipboard or nothing selected the clipboard keeps what it had.
    if (!m_clipboard || m_selection.empty())
        return;
    // The lambda captures the list and the selection by value, so later changes to the view do not
    // reach it.
    m_clipboard->replaceTextOnDemand([list = m_list, selection = m_selection] {
        QByteArray text;
        for (const Range& range : selection)
            list.writeLines(range.first, range.last + 1, [&text](std::string_view chunk) {
                text.append(chunk.data(), qsizetype(chunk.size()));
            });
        return text;
    });
}

void SubnetListView::scrollToEnd()
{
    if (!m_list.empty()) {
        // The focus and anchor go to the last row, but the selection is left as it is.
        m_current = m_list.size() - 1;
        m_anchor = m_current;
    }
    // While set, updateScrollBar keeps the top at the maximum, through resizes and font changes,
    // until the user scrolls or scrollTo, ensureVisible or setList clear it.
    m_followEnd = true;
    updateScrollBar();
    viewport()->update();
    announceChanges();
}

void SubnetListView::selectRow(std::size_t row)
{
    // Rows out of range are ignored, and the selection and focus stay unchanged.
    if (row >= m_list.size())
        return;
    selectRange(row, row);
    m_current = row;
    m_anchor = row;
    scrollTo(row);
    viewport()->update();
    announceChanges();
}

void SubnetListView::scrollTo(std::size_t row)
{
    m_followEnd = false;
    const std::size_t top = firstVisibleRow();
    const std::size_t visible = visibleRowCount();
    if (row >= top && row < top + visible)
        return;
    // The scroll bar holds the top row back where the list ends.
    const std::size_t centredTop = row - std::min(row, visible / 2);
    // INT_MAX guards the cast; setValue then clamps to the scroll bar's range.
    verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(centredTop, INT_MAX)));
}

void SubnetListView::find()
{
    if (!m_dialogs || m_list.empty())
        return;
    const std::optional<QString> answer = m_dialogs->askText(
        this, QString::fromUtf8(msg::FindSubnetPrompt), QString::fromUtf8(msg::CaptionFindSubnet));
    // A cancelled prompt gives no answer and does nothing.
    if (answer)
        findSubnet(*answer);
}

bool SubnetListView::findSubnet(const QString& query)
{
    // A Chinese input method types full-width digits and dots and the ideographic full stop;
    // they mean the same address.
    QString typed = query.normalized(QString::NormalizationForm_KC);
    typed.replace(QChar(0x3002), QLatin1Char('.'));
    // The lookup works on the normalized text, and its index is a row of this same list.
    const LookupResult result = LookupSubnet(m_list, typed.toStdString());
    if (result.kind == LookupResult::Kind::Found) {
        selectRow(result.index);
        return true;
    }
    // An address outside the plan is an answer; anything else is a refusal of what was typed.
    const char* caption =
        result.kind == LookupResult::Kind::Outside ? msg::CaptionHint : msg::CaptionError;
    // Without dialogs a failed lookup is silent, but it still returns false.
    if (m_dialogs)
        m_dialogs->ok(this, QString::fromStdString(WindowText(LookupProblem(result, m_list))),
                      QString::fromUtf8(caption), DialogIcon::Exclamation);
    return false;
}

QString SubnetListView::detailsText(std::size_t row) const
{
    const std::optional<SubnetDetails> details = DetailsOf(m_list, row);
    // An empty string means no details; showDetails and the tooltip then show nothing.
    return details ? QString::fromStdString(DetailsText(*details)) : QString();
}

void SubnetListView::showDetails(std::size_t row)
{
    const QString text = detailsText(row);
    if (m_dialogs && !text.isEmpty())
        m_dialogs->ok(this, text, QString::fromUtf8(msg::CaptionSubnetDetails),
                      DialogIcon::Information);
}

bool SubnetListView::isSelected(std::size_t row) const
{
    // upper_bound finds the first range starting after the row, so only the range before it can
    // hold the row. With {[2,4],[9,9]}, row 3 lands on [2,4] and is selected; row 6 also lands on
    // [2,4] but is past 4.
    auto it = std::upper_bound(m_selection.begin(), m_selection.end(), row,
                               [](std::size_t r, const Range& range) { return r < range.first; });
    return it != m_selection.begin() && row <= std::prev(it)->last;
}

std::size_t SubnetListView::selectedCount() const
{
    std::size_t count = 0;
    // The ranges are disjoint, so summing their inclusive lengths counts each row once.
    for (const Range& range : m_selection)
        count += range.last - range.first + 1;
    return count;
}

std::optional<std::size_t> SubnetListView::currentRow() const
{
    // An empty list has no current row; otherwise m_current is a row of the list, since setList
    // resets it to 0.
    if (m_list.empty())
        return std::nullopt;
    return m_current;
}

std::size_t SubnetListView::firstVisibleRow() const
{
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

std::size_t SubnetListView::visibleRowCount() const
{
    // The count is whole rows only, and at least 1 even in a viewport shorter than a row. A
    // 95-pixel viewport with a 16-pixel line spacing holds 5.
    return static_cast<std::size_t>(std::max(1, viewport()->height() / rowHeight()));
}

int SubnetListView::rowHeight() const
{
    // At least one pixel, so rowAt and the paging code never divide by zero.
    return std::max(1, fontMetrics().lineSpacing());
}

QRect SubnetListView::visualRect(std::size_t row) const
{
    // The offset is signed, so rows above the top get a negative y.
    const auto offset = static_cast<long long>(row) - static_cast<long long>(firstVisibleRow());
    return QRect(0, static_cast<int>(offset * rowHeight()), viewport()->width(), rowHeight());
}

std::optional<std::size_t> SubnetListView::rowAt(QPoint viewportPos) const
{
    // Points above the viewport and below the last row belong to no row.
    if (viewportPos.y() < 0)
        return std::nullopt;
    const std::size_t row =
        firstVisibleRow() + static_cast<std::size_t>(viewportPos.y() / rowHeight());
    if (row >= m_list.size())
        return std::nullopt;
    return row;
}

std::size_t SubnetListView::rowAtClamped(int y) const
{
    // Division rounds toward zero, so negative y is floored by hand. With a row height of 16, y =
    // -1 and y = -16 give -1, and y = -17 gives -2. The result is clamped into the list, so a drag
    // past either edge takes the first or last row; callers check first that the list is not
    // empty.
    const long long row = static_cast<long long>(firstVisibleRow()) +
                          (y < 0 ? -1 - (-y - 1) / rowHeight() : y / rowHeight());
    return static_cast<std::size_t>(
        std::clamp<long long>(row, 0, static_cast<long long>(m_list.size()) - 1));
}

void SubnetListView::updateScrollBar()
{
    const std::size_t visible = visibleRowCount();
    const std::size_t rows = m_list.size();
    // The maximum leaves the last page full. With 100 rows and 20 in view the maximum is 80, which
    // shows rows 80 to 99.
    const int maximum =
        rows > visible ? static_cast<int>(std::min<std::size_t>(rows - visible, INT_MAX)) : 0;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, maximum);
    bar->setSingleStep(1);
    // Page Up and Page Down on the bar move by the rows in view.
    bar->setPageStep(static_cast<int>(visible));
    if (m_followEnd)
        bar->setValue(maximum);
}

void SubnetListView::ensureVisible(std::size_t row)
{
    m_followEnd = false;
    const std::size_t top = firstVisibleRow();
    const std::size_t visible = visibleRowCount();
    // Scrolling is as small as possible. With the top at 0, 20 rows in view and row 25 as the
    // target, the top becomes 6 and row 25 is the last one shown.
    if (row < top)
        verticalScrollBar()->setValue(static_cast<int>(row));
    else if (row >= top + visible)
        verticalScrollBar()->setValue(static_cast<int>(row - visible + 1));
}

void SubnetListView::selectRange(std::size_t from, std::size_t to)
{
    // The selection is replaced, not extended.
    m_selection.clear();
    addRange(from, to);
}

void SubnetListView::addRange(std::size_t from, std::size_t to)
{
    // The range may be given in either order, as anchor-to-row ranges are.
    if (from > to)
        std::swap(from, to);
    m_selection.push_back({from, to});
    std::sort(m_selection.begin(), m_selection.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    std::vector<Range> merged;
    merged.reserve(m_selection.size());
    for (const Range& range : m_selection) {
        // Overlapping and adjacent ranges merge, so [2,4] and [5,7] become [2,7]. This keeps the
        // sorted, disjoint order that isSelected's binary search relies on.
        if (!merged.empty() && range.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    m_selection = std::move(merged);
}

void SubnetListView::toggleRow(std::size_t row)
{
    for (auto it = m_selection.begin(); it != m_selection.end(); ++it) {
        if (row < it->first || row > it->last)
            continue;
        const Range range = *it;
        it = m_selection.erase(it);
        // The range containing the row is split around it. Toggling 4 in [2,6] leaves [2,3] and
        // [5,6], in order; toggling 2 leaves only [3,6].
        if (row < range.last)
            it = m_selection.insert(it, {row + 1, range.last});
        if (row > range.first)
            m_selection.insert(it, {range.first, row - 1});
        return;
    }
    // A row outside every range is added, and merged with its neighbours.
    addRange(row, row);
}

bool SubnetListView::viewportEvent(QEvent* event)
{
    // Only tooltips are handled here; every other viewport event goes to the base class.
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<std::size_t> row = rowAt(help->pos());
    const QString text = row ? detailsText(*row) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        // Ignoring the event when there is no text, whether off the rows or without details, lets
        // no stale tip linger.
        event->ignore();
    } else {
        // The tip belongs to its row: moving onto another row asks again.
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(*row));
    }
    // The tooltip event counts as handled either way.
    return true;
}

void SubnetListView::contextMenuEvent(QContextMenuEvent* event)
{
    std::optional<std::size_t> row;
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        // From the mouse the menu belongs to the row under the pointer, if there is one.
        row = rowAt(viewport()->mapFromGlobal(event->globalPos()));
    } else if ((row = currentRow())) {
        // From the keyboard the menu belongs to the current row, so it opens there.
        const QRect shown = visualRect(*row) & viewport()->rect();
        if (!shown.isEmpty())
            at = viewport()->mapToGlobal(shown.center());
    }
    // Details need a row and a dialog service; a right-click below the last row leaves only Find
    // enabled.
    m_detailsAction->setEnabled(m_dialogs && row);
    m_menuRow = row;
    QMenu menu(this);
    menu.addAction(m_findAction);
    menu.addAction(m_detailsAction);
    // exec blocks until the menu closes, so m_menuRow stays set while the details action can run.
    menu.exec(at);
    m_menuRow.reset();
    // Enabling returns to the state for use outside the menu.
    updateActions();
}

void SubnetListView::updateActions()
{
    // Outside the menu both items work on the current row, which every non-empty list has.
    const bool usable = m_dialogs && !m_list.empty();
    m_findAction->setEnabled(usable);
    m_detailsAction->setEnabled(usable);
}

void SubnetListView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const std::size_t rows = m_list.size();
    const std::size_t top = firstVisibleRow();
    // An empty list draws nothing; the viewport fills its own background.
    if (top >= rows)
        return;
    const int height = rowHeight();
    // The rows in view plus up to two more are drawn, so a partly shown last row is painted too.
    const std::size_t end =
        std::min(rows, top + static_cast<std::size_t>(viewport()->height() / height) + 2);
    // The colours follow the palette group the widget is in: disabled, active window or inactive
    // window.
    const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;
    const QPalette& pal = palette();
    for (std::size_t row = top; row < end; ++row) {
        const QRect rect = visualRect(row);
        const bool selected = isSelected(row);
        if (selected)
            painter.fillRect(rect, pal.brush(group, QPalette::Highlight));
        painter.setPen(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // One member buffer is reused for every row instead of a new string each time.
        m_lineBuffer.clear();
        m_list.appendLine(row, m_lineBuffer);
        painter.drawText(rect.adjusted(TextMargin, 0, -TextMargin, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, ToQString(m_lineBuffer));
        // The focus frame marks the current row only while the list has focus.
        if (row == m_current && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect;
            option.backgroundColor =
                pal.color(group, selected ? QPalette::Highlight : QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void SubnetListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many rows fit, and with it the scroll range.
    updateScrollBar();
}

void SubnetListView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        // A new font changes the row height and so the scroll range; it then needs a repaint, as
        // the other three changes do.
        updateScrollBar();
        [[fallthrough]];
    case QEvent::PaletteChange:
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

void SubnetListView::keyPressEvent(QKeyEvent* event)
{
    // Select All and Copy work before the empty-list check, and neither moves the focus row.
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (m_list.empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const std::size_t last = m_list.size() - 1;
    // A page is one row less than the view, so one row stays in sight: with 20 rows in view it
    // moves 19.
    const std::size_t page = std::max<std::size_t>(1, visibleRowCount() - 1);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    std::size_t target = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        target = m_current > 0 ? m_current - 1 : 0;
        break;
    case Qt::Key_Down:
        target = std::min(m_current + 1, last);
        break;
    case Qt::Key_PageUp:
        target = m_current - std::min(m_current, page);
        break;
    case Qt::Key_PageDown:
        target = std::min(m_current + page, last);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_Space:
        if (modifiers & Qt::ControlModifier) {
            // Ctrl+Space toggles the focus row and makes it the anchor of the next Shift range.
            toggleRow(m_current);
            m_anchor = m_current;
            viewport()->update();
            announceChanges();
            return;
        }
        [[fallthrough]];
    default:
        // Space without Ctrl and every other key go to the base class.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (modifiers & Qt::ShiftModifier) {
        // Shift replaces the selection with anchor-to-target and keeps the anchor.
        selectRange(m_anchor, target);
    } else if (!(modifiers & Qt::ControlModifier)) {
        // Ctrl moves only the focus row, so that Ctrl+Space can pick rows far apart.
        selectRange(target, target);
        m_anchor = target;
    }
    m_current = target;
    ensureVisible(target);
    viewport()->update();
    announceChanges();
}

void SubnetListView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go to the base class; the context menu arrives through contextMenuEvent.
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const std::optional<std::size_t> row = rowAt(event->position().toPoint());
    // A click below the last row changes nothing.
    if (!row)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    m_dragBase.clear();
    if (modifiers & Qt::ShiftModifier) {
        if (modifiers & Qt::ControlModifier)
            m_dragBase = m_selection;
        m_selection = m_dragBase;
        addRange(m_anchor, *row);
    } else if (modifiers & Qt::ControlModifier) {
        toggleRow(*row);
        // After a Ctrl toggle a drag adds to the selection as it is now.
        m_dragBase = m_selection;
        m_anchor = *row;
    } else {
        selectRange(*row, *row);
        m_anchor = *row;
    }
    m_current = *row;
    // Only a press on a row starts a drag, which mouseMoveEvent then follows.
    m_dragging = true;
    viewport()->update();
    announceChanges();
}

void SubnetListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) || m_list.empty())
        return;
    const std::size_t row = rowAtClamped(event->position().toPoint().y());
    // A move within the same row changes nothing.
    if (row == m_current)
        return;
    // Rebuilding from the base each time lets a drag that turns back drop the rows it passed.
    m_selection = m_dragBase;
    addRange(m_anchor, row);
    m_current = row;
    // A drag past the edge of the viewport scrolls the list, but only as the mouse moves.
    ensureVisible(row);
    viewport()->update();
    announceChanges();
}

void SubnetListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Ending the drag stops later moves from changing the selection.
    m_dragging = false;
}

void SubnetListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click acts as one more press.
    mousePressEvent(event);
}

void SubnetListView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus frame on the current row is drawn only while the list has focus.
    viewport()->update();
    // The reader is told which row the focus came to, as for any list.
    m_announcedCurrent.reset();
    announceChanges();
}

void SubnetListView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The repaint removes the focus frame.
    viewport()->update();
}

void SubnetListView::scrollContentsBy(int, int)
{
    // Rows are drawn from the scroll bar's value, so the whole viewport is repainted instead of
    // its pixels being shifted.
    viewport()->update();
}

} // namespace quorvel
