/*
 * Gives a saved map picture its title and writes it. The title names the block in view, or some of
 * the roots, together with the day. Writing counts the plan's blocks once per call and hands
 * WriteMapImage a function that lays the map out at whatever width the picture needs.
 */
#include "PlanMapImage.h"

#include <QStringList>

#include "MapWords.h"
#include "PlanMapLayout.h"
#include "address/IpNetwork.h"

namespace quorvel::planwindow {

QString PlanMapTitle(const Plan& plan, BlockId top, const QDate& day)
{
    auto network = [&plan](BlockId id) {
        return QString::fromStdString(FormatNetwork(plan.network(id)));
    };
    QString shown;
    if (top != kNoBlock) {
        shown = network(top);
    } else {
        // A title names a few roots; a plan of many says how many there are.
        constexpr std::size_t kNamed = 3;
        const std::vector<BlockId>& roots = plan.roots();
        QStringList named;
        // At most the first three roots in the plan's root order are named.
        for (std::size_t i = 0; i < roots.size() && i < kNamed; ++i)
            named << network(roots[i]);
        shown = named.join(QStringLiteral("、"));
        if (roots.size() > kNamed)
            shown = QString::fromUtf8(msg::MapSomeNetworks).arg(shown).arg(roots.size());
    }
    return QString::fromUtf8(msg::MapTitle).arg(shown, day.toString(Qt::ISODate));
}

bool WritePlanMapImage(const Plan& plan, BlockId top, const QString& path, ImageFormat format,
                       QString* error)
{
    PlanBlockCounts counts;
    counts.count(plan);
    const QString failure = WriteMapImage(
        PlanMapTitle(plan, top, QDate::currentDate()),
        [&](int width) { return LayOutPlanMap(plan, counts, top, width); }, path, format);
    // An empty failure text means the picture was written; `error` may be null.
    if (error)
        *error = failure;
    return failure.isEmpty();
}

} // namespace quorvel::planwindow
