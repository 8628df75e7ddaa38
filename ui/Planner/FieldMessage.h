#pragma once

#include <QLabel>

#include <optional>

#include "address/IpNetwork.h"

class QLineEdit;
class QWidget;

namespace quorvel::planner {

// The line under an input field that answers it: a refusal in the warning colour, or a quiet
// note. Refusals are shown here rather than in a box so that typing can go straight on.
class FieldMessage : public QLabel {
    Q_OBJECT
public:
    explicit FieldMessage(QWidget* parent = nullptr);

    void refuse(const QString& text);
    void note(const QString& text);
    void clear();

    // As tall as the text at the width the line has, not the few lines QLabel guesses for
    // wrapped text before it knows its width (Chinese breaks between any two characters).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The network typed in `field`, or nothing after its refusal is shown in `message` and the
// keyboard is back in the field.
std::optional<IpNetwork> ReadNetworkField(QLineEdit* field, FieldMessage* message);

} // namespace quorvel::planner
