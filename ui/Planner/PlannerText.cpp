#include "PlannerText.h"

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
    if (digits.empty() || digits.size() > 38)
        return false;
    uint128 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    out = value;
    return true;
}

} // namespace quorvel::planner
