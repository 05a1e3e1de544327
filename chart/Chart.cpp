/*
 * Holds the series' kind switch and the helpers every chart text passes through: unhinted fonts
 * and values written as grouped whole numbers.
 */
#include "chart/Chart.h"

#include "report/ReportFonts.h"

#include <QLocale>

#include <cmath>

bool ChartSeries::setKind(ChartKind kind)
{
    if (m_kind == kind)
        return false;
    m_kind = kind;
    return true;
}

QFont chartFont(const QString& designedFamily, qreal pointSize, bool bold)
{
    QFont font(installedFamily(designedFamily));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString chartValueText(double value)
{
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    // Halves round away from zero: 1234.5 becomes 1235, written 1.235.
    return italian.toString(static_cast<qlonglong>(std::llround(value)));
}
