#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace quorvel {

class SubnetListView;

// What a screen reader sees of the subnet list: a list whose children are its rows. The list
// may hold four million rows, so a row's interface is made only when it is asked for, kept by
// its number and let go with the list's.
class SubnetListAccessible : public QAccessibleWidget {
public:
    explicit SubnetListAccessible(SubnetListView* view);
    ~SubnetListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::State state() const override;

    // How many rows have an interface now.
    int rowsMade() const { return static_cast<int>(m_rows.size()); }

private:
    SubnetListView* view() const;

    mutable QHash<int, QAccessible::Id> m_rows;
};

// One row of the list: its text is the subnet's line, its state whether it is selected and
// whether it has the list's keyboard focus. The row is read from the list each time, so it never
// tells stale text.
class SubnetRowAccessible : public QAccessibleInterface {
public:
    SubnetRowAccessible(SubnetListView* view, int row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    int row() const { return m_row; }
    const SubnetListView* view() const { return m_view; }

private:
    QPointer<SubnetListView> m_view;
    int m_row;
};

// Makes QAccessible::queryAccessibleInterface give a SubnetListAccessible for every
// SubnetListView; the first call installs the factory, later ones do nothing.
void InstallSubnetListAccessibility();

} // namespace quorvel
