#pragma once

#include <QAbstractItemModel>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel::planwindow {

// The address plan as a tree of rows. A row is a root, a leaf or a tagged block with children;
// the untagged blocks between them only carry the binary tree, so a row's children are the
// nearest rows below it. Nothing is copied out of the plan but the child lists of the rows the
// view has asked about, each made when first asked for: a /8 cut to /28s costs its million ids
// only once the root is opened, and never a million rows of text.
class PlanTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column {
        Network,
        Name,
        Vlan,
        Gateway,
        FirstHost,
        LastHost,
        Broadcast,
        Hosts,
        Note,
        ColumnCount
    };

    // Changes the tags of a block for an edit in place; why not, in words, when refused.
    using TagsEditor = std::function<std::optional<QString>(BlockId, const BlockTags&)>;

    explicit PlanTreeModel(QObject* parent = nullptr);

    // The plan shown, or none; the model only reads it.
    void setPlan(const Plan* plan);
    const Plan* plan() const { return m_plan; }
    void setTagsEditor(TagsEditor editor) { m_editor = std::move(editor); }
    // While false no cell can be edited (a change to the plan is under way off the thread).
    void setEditable(bool editable) { m_editable = editable; }

    // The whole plan is about to be replaced, and has been: the rows are made anew.
    void beginChange();
    void endChange();
    // The blocks within `at` are about to change, and have (a subtree replaced, a root added or
    // removed, a named block that becomes or stops being a row): only the rows within `at` are
    // taken away and put back, so the rest keep their place, their open levels and their
    // selection, and a level of a million rows is not listed again.
    void beginReplace(const IpNetwork& at);
    void endReplace();
    // Only this block's tags changed, and it is still a row.
    void tagsChanged(BlockId id);

    BlockId blockAt(const QModelIndex& index) const;
    // The row of the block, or of the nearest row above it when the block is not a row.
    QModelIndex indexOf(BlockId id, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // An edit in place was refused; the text says why.
    void editRefused(const QString& text);

private:
    const std::vector<BlockId>& childRows(BlockId parent) const;
    BlockId rowParent(BlockId id) const;
    int rowOf(BlockId id) const;
    // The row of a block that is one, for its children; the top for kNoBlock.
    QModelIndex parentIndex(BlockId row) const;

    // A replacement announced by beginReplace and not yet ended.
    struct Replacing {
        IpNetwork at;
        BlockId above = kNoBlock; // the nearest row above `at`; kNoBlock for the roots
        bool listed = false;      // the view has the rows of `above`, so changes are announced
        int first = 0;            // where the rows within `at` stand among them
    };
    std::optional<Replacing> m_replacing;

    const Plan* m_plan = nullptr;
    TagsEditor m_editor;
    bool m_editable = true;
    mutable std::unordered_map<BlockId, std::vector<BlockId>> m_children;
};

} // namespace quorvel::planwindow
