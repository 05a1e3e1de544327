/*
 * A plain 640 by 360 window whose centred label says the program's windows are being prepared. It
 * carries the same leading-space title as the start hub.
 */
#include "app/PlaceholderWindow.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Portivex"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Portivex - Ingressi e Uscite Veicoli\n\n"
                                            "Le finestre del programma sono in preparazione."),
                             this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    resize(640, 360);
}
