#pragma once

#include <QWidget>

#include "TableExport.h"

class QSettings;

namespace quorvel::planner {

// What the window asks of each of its tabs: compute from the inputs, hand out the result as a
// table for copy and save, and keep the inputs between runs.
class PlannerTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void compute() = 0;
    // No rows while nothing has been computed.
    virtual ExportTable exportTable() const = 0;
    // The file name offered when the result is saved, without folder.
    virtual QString exportName() const = 0;
    virtual void saveInputs(QSettings& settings) const = 0;
    virtual void loadInputs(const QSettings& settings) = 0;

signals:
    // A tab whose result is not a table model tells here that it shows another one.
    void resultReplaced();
};

} // namespace quorvel::planner
