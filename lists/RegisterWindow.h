#pragma once

#include "archive/Visita.h"

#include <QString>

class QWidget;

// The register window as the list windows reach it: through its controls, found by name. The list
// windows are its dialogs, so their own controls (the search's filter boxes share the names of the
// card's boxes) are never taken for the register's.
class RegisterWindow {
public:
    explicit RegisterWindow(QWidget* window) : m_window(window) {}

    // The yearly archive that the register works on (its hidden lblFile), trimmed; empty when unknown.
    QString archivePath() const;
    // Writes a card and its record position into the sixteen boxes and lblPosizione, as a later save
    // overwrites that record.
    void showCard(const TVisita& card, qint64 position) const;

private:
    template <typename Control> Control* control(const QString& name) const;

    QWidget* m_window;
};

