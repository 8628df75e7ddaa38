/*
 * Exposes the subnet list view to screen readers through Qt's accessibility framework. A factory,
 * installed once, answers every SubnetListView with a SubnetListAccessible. Its children are
 * SubnetRowAccessible objects made only when first asked for, registered with QAccessible and
 * cached in m_rows by row number until the list's interface is destroyed. A row interface holds
 * just a guarded pointer to the view and its row number, and asks the view for text, geometry,
 * selection and focus on every call. The view counts rows in std::size_t and Qt in int, so
 * anything above INT_MAX is clamped or dropped.
 */
#include "SubnetListAccessible.h"

#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <climits>

#include "SubnetListView.h"

namespace quorvel {

namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The class name is matched against SubnetListView's own meta-object; any other class gets
    // nullptr, which leaves the answer to the other factories and Qt's defaults.
    if (className == QLatin1String(SubnetListView::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new SubnetListAccessible(static_cast<SubnetListView*>(object));
    return nullptr;
}

} // namespace

void InstallSubnetListAccessibility()
{
    // A function-local static runs its initializer only once, so repeated calls never install the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

SubnetListAccessible::SubnetListAccessible(SubnetListView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
}

SubnetListAccessible::~SubnetListAccessible()
{
    // Each cached row was registered by child(), so it is deleted through QAccessible by its id
    // rather than with delete.
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
}

SubnetListView* SubnetListAccessible::view() const
{
    return static_cast<SubnetListView*>(object());
}

int SubnetListAccessible::childCount() const
{
    // Qt counts children in int; a list longer than INT_MAX reports INT_MAX rows.
    return static_cast<int>(std::min<std::size_t>(view()->rowCount(), INT_MAX));
}

QAccessibleInterface* SubnetListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Asking twice for the same row returns the same registered interface, which Qt's caches need.
    if (const auto found = m_rows.constFind(index); found != m_rows.cend())
        return QAccessible::accessibleInterface(*found);
    auto* row = new SubnetRowAccessible(view(), index);
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int SubnetListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* row = dynamic_cast<const SubnetRowAccessible*>(child);
    // Only a row of this same view that still lies inside the list has an index; rows left over
    // from a longer list give -1.
    return row && row->view() == view() && row->isValid() ? row->row() : -1;
}

QAccessibleInterface* SubnetListAccessible::childAt(int x, int y) const
{
    const QWidget* viewport = view()->viewport();
    // Qt passes screen coordinates, and rowAt wants viewport coordinates.
    const std::optional<std::size_t> row = view()->rowAt(viewport->mapFromGlobal(QPoint(x, y)));
    return row && *row <= INT_MAX ? child(static_cast<int>(*row)) : nullptr;
}

QAccessibleInterface* SubnetListAccessible::focusChild() const
{
    const std::optional<std::size_t> current = view()->currentRow();
    // A row is the focus child only while the list itself has the keyboard focus.
    if (!view()->hasFocus() || !current || *current > INT_MAX)
        return nullptr;
    return child(static_cast<int>(*current));
}

QAccessible::State SubnetListAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The view supports Ctrl-click toggling and Shift ranges, which these two flags announce.
    state.multiSelectable = true;
    state.extSelectable = true;
    return state;
}

SubnetRowAccessible::SubnetRowAccessible(SubnetListView* view, int row) : m_view(view), m_row(row)
{
}

bool SubnetRowAccessible::isValid() const
{
    // m_view is a QPointer, so it reads null once the view is destroyed; the row is also invalid
    // once a newer, shorter list no longer reaches it.
    return m_view && static_cast<std::size_t>(m_row) < m_view->rowCount();
}

QWindow* SubnetRowAccessible::window() const
{
    // A row has no widget of its own, so it reports the native window of the view's top-level
    // widget.
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SubnetRowAccessible::parent() const
{
    // This goes through the installed factory and so yields the view's SubnetListAccessible.
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QString SubnetRowAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    switch (t) {
    case QAccessible::Name:
        // Name is the line as it is drawn; Description is the subnet details text that the tooltip
        // shows.
        return m_view->rowText(static_cast<std::size_t>(m_row));
    case QAccessible::Description:
        return m_view->detailsText(static_cast<std::size_t>(m_row));
    default:
        return QString();
    }
}

QRect SubnetRowAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QWidget* viewport = m_view->viewport();
    // Only the part inside the viewport counts; a row scrolled out of view gets an empty
    // rectangle.
    const QRect shown = m_view->visualRect(static_cast<std::size_t>(m_row)) & viewport->rect();
    if (shown.isEmpty())
        return QRect();
    return QRect(viewport->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::State SubnetRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const auto row = static_cast<std::size_t>(m_row);
    state.selectable = true;
    state.focusable = true;
    state.selected = m_view->isSelected(row);
    state.focused = m_view->hasFocus() && m_view->currentRow() == row;
    const std::size_t top = m_view->firstVisibleRow();
    // Offscreen follows the rows that fit in the viewport from the current top row, not the pixel
    // geometry.
    state.offscreen = row < top || row >= top + m_view->visibleRowCount();
    state.invisible = !m_view->isVisible() || state.offscreen;
    return state;
}

} // namespace quorvel
