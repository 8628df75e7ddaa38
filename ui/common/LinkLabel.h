#pragma once

#include <QObject>

#include <functional>

class QLabel;

namespace quorvel {

// Turns a label into a web link: the pointing-hand cursor over it, and a click (left button
// pressed and released on the label) runs the callback. The filter lives as long as the label.
class LinkLabel final : public QObject {
    Q_OBJECT
public:
    static void install(QLabel* label, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LinkLabel(QLabel* label, std::function<void()> onClick);

    std::function<void()> m_onClick;
    bool m_pressed = false;
};

} // namespace quorvel
