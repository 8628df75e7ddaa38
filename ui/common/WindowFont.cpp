#include "WindowFont.h"

#include <algorithm>

#include <QFontDatabase>
#include <QStringList>

namespace quorvel {

namespace {

// Does the family ship a bold face of its own? Without one, bold text is the regular face
// thickened by the renderer, and the bold results beside the regular captions read as a second
// typeface.
bool HasBoldFace(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::Bold;
    });
}

QString PickFamily()
{
    const QStringList installed = QFontDatabase::families();
    // Song (serif) faces first, as the window designer's "新宋体" is one; then any CJK face.
    static const char* const preferred[] = {
        "新宋体",
        "NSimSun",
        "宋体",
        "SimSun",
        "Noto Serif CJK SC",
        "Source Han Serif SC",
        "AR PL UMing CN",
        "AR PL SungtiL GB",
        "Noto Sans CJK SC",
        "Source Han Sans SC",
        "Noto Sans Mono CJK SC",
        "WenQuanYi Zen Hei",
        "WenQuanYi Micro Hei",
        "Droid Sans Fallback",
        "AR PL UKai CN",
    };
    QStringList candidates;
    for (const char* name : preferred) {
        const QString family = QString::fromUtf8(name);
        if (installed.contains(family, Qt::CaseInsensitive))
            candidates << family;
    }
    for (const QString& family : installed) {
        if (!candidates.contains(family, Qt::CaseInsensitive) &&
            QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            candidates << family;
    }
    // Regular and bold from one family wins over the order above; failing that, the first face
    // that draws Chinese at all, with its bold made up from the regular face.
    for (const QString& family : candidates) {
        if (HasBoldFace(family))
            return family;
    }
    return candidates.value(0);
}

} // namespace

QFont WindowFont(bool bold)
{
    static const QString family = PickFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

} // namespace quorvel
