#pragma once

#include <QProxyStyle>

namespace quorvel {

// The desktop's style, except that the pictures it hands every menu bar and tool bar (their
// extension arrows) are read as the PNGs they are: the style's own way of reading them loads
// every image-format plugin before the main window can be drawn.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace quorvel
