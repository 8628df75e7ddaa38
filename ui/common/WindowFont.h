#pragma once

#include <QFont>

namespace quorvel {

// The window font, 9 pt: the first of "新宋体", the other Song-style CJK faces and then any face
// that draws Chinese, preferring one that ships a bold weight, so that regular and bold text come
// from one typeface and captions never render as boxes.
QFont WindowFont(bool bold = false);

} // namespace quorvel
