#pragma once

#include "app/WindowChain.h"
#include "archive/Visita.h"
#include "register/TfrmRegistro.h"
#include "tests/support/ScriptedSeam.h"

#include <QLineEdit>
#include <QList>
#include <QTemporaryDir>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>

// A register window shown on the archive of 2024 in a temporary program folder, with the clock at
// 5 March 2024, 08:30:15, placed in a chain of places beside a stand-in start hub.
class RegisterFixture {
public:
    RegisterFixture();
    ~RegisterFixture();

    QString archiveFile() const { return folder.filePath(QStringLiteral("2024.vis")); }
    void writeArchive(const QList<TVisita>& cards) const;
    QList<TVisita> readArchive() const;

    QLineEdit* box(Campo campo) const { return registro->box(campo); }
    QString text(Campo campo) const { return box(campo)->text(); }
    QString position() const;
    // The window's focus widget: the one that has the focus, or gets it when the window is activated.
    QWidget* focus() const { return registro->focusWidget(); }
    // Clicks a clickable image of the register by its name.
    void click(const char* name) const;
    // A card complete enough to be saved: the new card's date and time, make and model, plate.
    void fillRequired() const;

    QTemporaryDir folder;
    std::unique_ptr<ScriptedSeam> seam;
    WindowChain chain;
    QWidget avvio;
    std::unique_ptr<TfrmRegistro> registro;
};

// A card with the given fields, the others empty.
TVisita card(std::initializer_list<std::pair<Campo, QString>> fields);
