#pragma once

#include "archive/Visita.h"
#include "lists/TfrmElenco.h"
#include "register/TfrmRegistro.h"
#include "tests/support/FileBytes.h"

#include <QLabel>

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

// The register window that owns the lists, working on archive. It is not shown, so its card boxes stay
// empty until a list writes into them.
std::unique_ptr<TfrmRegistro> registerOn(const QString& archive);
// A list opened as the register opens it: on the register's archive, its chosen card called up there.
template <typename List> std::unique_ptr<List> listFor(TfrmRegistro& registro)
{
    auto list = std::make_unique<List>(&registro, registro.lblFile()->text().trimmed());
    QObject::connect(list.get(), &TfrmElenco::cardChosen, &registro, &TfrmRegistro::callUp);
    return list;
}

// Every card box's text, in the order of the fields.
QStringList boxTexts(const TfrmRegistro& registro);
// The card on the register's screen, as the register stores it.
TVisita cardOnScreen(const TfrmRegistro& registro);

// A card with the given fields, every other field empty.
TVisita card(std::initializer_list<std::pair<Campo, QString>> fields);
// A card with every field filled with a text naming the field (and a tag to tell cards apart).
TVisita fullCard(const QString& tag);

// The text of a PDF file as pdftotext lays it out; empty when the tool is missing.
QString pdfText(const QString& path);

// A control of a window, found by name; fails the test when it is missing.
template <typename Control> Control* control(const QObject* window, const QString& name)
{
    Control* found = window->findChild<Control*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}
