/*
 * Finds the register's controls by name, looking only at those that belong to the register's own
 * window, and reads or fills them.
 */
#include "lists/RegisterWindow.h"

#include "archive/Text.h"

#include <QLabel>
#include <QLineEdit>

template <typename Control> Control* RegisterWindow::control(const QString& name) const
{
    if (!m_window)
        return nullptr;
    const QList<Control*> found = m_window->findChildren<Control*>(name);
    for (Control* candidate : found) {
        // findChildren also reaches the controls of the list dialogs, whose window() is the dialog
        // and not the register.
        if (candidate->window() == m_window)
            return candidate;
    }
    return nullptr;
}

QString RegisterWindow::archivePath() const
{
    const QLabel* lblFile = control<QLabel>(QStringLiteral("lblFile"));
    return lblFile ? trimText(lblFile->text()) : QString();
}

void RegisterWindow::showCard(const TVisita& card, qint64 position) const
{
    for (const Campo campo : allCampi()) {
        // A field whose box is not found is left out, and the others are still written.
        if (QLineEdit* box = control<QLineEdit>(QStringLiteral("txt") + campoName(campo)))
            box->setText(card.campo(campo));
    }
    if (QLabel* lblPosizione = control<QLabel>(QStringLiteral("lblPosizione")))
        lblPosizione->setText(QString::number(position));
}
