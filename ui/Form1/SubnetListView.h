#pragma once

#include <QListView>

#include "SubnetList.h"

namespace quorvel {

// The subnet list box: shows a SubnetList without ever holding its text.
class SubnetListView : public QListView {
    Q_OBJECT
public:
    explicit SubnetListView(QWidget* parent = nullptr);
    void clear();
};

} // namespace quorvel
