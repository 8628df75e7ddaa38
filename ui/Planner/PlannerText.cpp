#include "PlannerText.h"

#include "text/IntegerText.h"

namespace quorvel::planner {

std::string Typed(const QString& text)
{
    QString typed = text.normalized(QString::NormalizationForm_KC);
    typed.replace(QChar(0x3002), QLatin1Char('.'));
    return typed.trimmed().toStdString();
}

bool ReadCount(const QString& text, uint128& out)
{
    const std::string digits = Typed(text);
    if (digits.size() > 38)
        return false;
    const auto value = ParseCount(digits);
    if (!value)
        return false;
    out = *value;
    return true;
}

} // namespace quorvel::planner
