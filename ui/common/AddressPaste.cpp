#include "AddressPaste.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <vector>

#include "classful/PastedAddress.h"

namespace quorvel {

namespace {

using Boxes = std::vector<QLineEdit*>;

Boxes Find(QWidget* window, const std::array<const char*, 4>& names)
{
    Boxes boxes;
    for (const char* name : names) {
        if (!name)
            break;
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        Q_ASSERT_X(box, "AddressPaste", name);
        boxes.push_back(box);
    }
    return boxes;
}

// Writes the texts as a user would type them: each box gets the focus, then its text, so its
// change reaction runs and may move the focus on, exactly as after the last typed digit.
void Fill(const Boxes& boxes, const auto& texts)
{
    for (std::size_t i = 0; i < boxes.size() && i < texts.size(); ++i) {
        boxes[i]->setFocus(Qt::OtherFocusReason);
        boxes[i]->setText(QString::fromStdString(texts[i]));
    }
}

class AddressPasteFilter final : public QObject {
public:
    struct Row {
        Boxes boxes, suffixAddress, suffixMask;
    };

    AddressPasteFilter(QWidget* window, std::vector<Row> rows)
        : QObject(window), m_rows(std::move(rows))
    {
        for (const Row& row : m_rows) {
            for (QLineEdit* box : row.boxes) {
                m_rowOf.insert(box, &row);
                box->installEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of every box passes here; only these two are ever taken.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ContextMenu)
            return false;
        const Row* row = m_rowOf.value(watched);
        // A box being destroyed is a plain QWidget by then and still sends events through here.
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!row || !box)
            return false;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return pasteAddress(*row);
        if (event->type() == QEvent::ContextMenu) {
            showContextMenu(box, *row, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    // True when the clipboard held an address and the row took it.
    bool pasteAddress(const Row& row) const
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        const QString text = clipboard->text(QClipboard::Clipboard);
        // A clipboard of megabytes is pasted as it is, without copying it once more to read it.
        if (text.size() > qsizetype(MaxPastedAddressLength))
            return false;
        const auto pasted = ReadPastedAddress(text.toStdString(), int(row.boxes.size()));
        if (!pasted)
            return false;
        if (pasted->mask && !row.suffixMask.empty()) {
            Fill(row.suffixAddress, pasted->octets);
            Fill(row.suffixMask, *pasted->mask);
        } else {
            Fill(row.boxes, pasted->octets);
        }
        return true;
    }

    // The box's own menu, with its paste taking whole addresses too. Shown the way QLineEdit
    // shows it: without blocking, deleted once closed.
    void showContextMenu(QLineEdit* box, const Row& row, const QPoint& at)
    {
        QMenu* menu = box->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's paste item is the one action wired to the box's paste(); it is found by that
        // wire rather than by its caption, which depends on the language.
        for (QAction* action : menu->actions()) {
            // Qt wires it by name; the typed form covers a Qt that changes to that.
            const bool paste = disconnect(action, SIGNAL(triggered()), box, SLOT(paste())) ||
                               disconnect(action, &QAction::triggered, box, &QLineEdit::paste);
            if (!paste)
                continue;
            connect(action, &QAction::triggered, box, [this, box, &row] {
                if (!pasteAddress(row))
                    box->paste();
            });
        }
        menu->popup(at);
    }

    // Each row's address lives in m_rows, which never changes size after construction.
    std::vector<Row> m_rows;
    QHash<const QObject*, const Row*> m_rowOf;
};

} // namespace

void InstallAddressPaste(QWidget* window, std::span<const AddressPasteRow> rows)
{
    std::vector<AddressPasteFilter::Row> resolved;
    for (const AddressPasteRow& row : rows) {
        Q_ASSERT_X(!row.suffixMask[0] == !row.suffixAddress[0], "AddressPaste",
                   "a suffix needs both an address and a mask row");
        resolved.push_back({Find(window, row.boxes), Find(window, row.suffixAddress),
                            Find(window, row.suffixMask)});
    }
    new AddressPasteFilter(window, std::move(resolved));
}

} // namespace quorvel
