#pragma once

#include <QtPlugin>

#include <functional>

class QIODevice;
class QPainter;
class QSize;
class QString;

namespace quorvel {

inline constexpr const char* kSvgModuleName = "quorvel-svg";

// The SVG module's interface: `paint` draws a picture of `size` into `out` as SVG, titled.
// False when it cannot be drawn.
class ISvgModule {
public:
    virtual ~ISvgModule() = default;
    virtual bool drawSvg(QIODevice& out, const QSize& size, const QString& title,
                         const std::function<void(QPainter&)>& paint) = 0;
};

} // namespace quorvel

// The number after the slash changes whenever the interface does.
#define QUORVEL_SVG_MODULE_IID "org.quorvel.Svg/1"
Q_DECLARE_INTERFACE(quorvel::ISvgModule, QUORVEL_SVG_MODULE_IID)
