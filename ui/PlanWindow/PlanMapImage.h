#pragma once

#include <QDate>
#include <QString>

#include "MapPicture.h"
#include "plan/Plan.h"

namespace quorvel::planwindow {

// The picture's title: the network in view (the roots, for kNoBlock) and the day.
QString PlanMapTitle(const Plan& plan, BlockId top, const QDate& day);

// Saves the map of `top` as a picture (title, map, address ticks, legend), written whole and
// then renamed into place. False with the reason in `error` when it cannot be saved.
bool WritePlanMapImage(const Plan& plan, BlockId top, const QString& path, ImageFormat format,
                       QString* error);

} // namespace quorvel::planwindow
