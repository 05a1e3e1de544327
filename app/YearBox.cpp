/*
 * Keeps year boxes to four digits. yearBoxKeyDown decides key by key what the box may receive, and
 * limitYearBox caps the length and checks text that arrives by paste or drop.
 */
#include "app/YearBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QString>

namespace {

bool isDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

} // namespace

bool yearBoxKeyDown(int key, const QString& character, QWidget* next)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // next must not be null whenever Enter can reach this.
        next->setFocus();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    // Tab still leaves the box: the keyboard alone must get out of it.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        // For example, Home carries an empty character and is swallowed, while '7' is one digit
        // and passes.
        return !(character.size() == 1 && isDigit(character[0]));
    }
}

void limitYearBox(QLineEdit* box)
{
    box->setMaxLength(4);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}
