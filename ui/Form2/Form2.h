#pragma once

#include <QWidget>

#include "Services.h"

namespace quorvel {

// The subnet-mask converter window.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(const Services& services, QWidget* parent = nullptr);

private:
    Services m_services;
};

} // namespace quorvel
