#pragma once

#include <functional>

class QIODevice;
class QPainter;
class QSize;
class QString;

// The SVG module's one function: `paint` draws a picture of `size` into `out` as SVG, titled.
// False when it cannot be drawn.
inline constexpr const char* kSvgModuleName = "quorvel-svg";
inline constexpr const char* kSvgModuleEntry = "quorvel_draw_svg";
using DrawSvgFunction = bool (*)(QIODevice* out, const QSize* size, const QString* title,
                                 const std::function<void(QPainter&)>* paint);
