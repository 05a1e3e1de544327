/*
 * Gives the tests that hold for every window a way to reach each one. It keeps a table of object
 * names with their designed captions, reaches the application's places through chain(), and builds
 * dialogs on demand with the parents their callers give them. The constructor installs the seam
 * before the application is created, then points the register's file label at the temporary
 * archive; makeDialog reads that label as the archive path. show() keeps one window visible at a
 * time. A built dialog lives until the next show() or destruction, and it is always released
 * before the application.
 */
#include "EveryWindow.h"

#include "app/Application.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/WindowChain.h"
#include "lists/TfrmElencoGiorno.h"
#include "lists/TfrmTrovaVisite.h"
#include "output/TfrmExpVisite.h"
#include "output/TfrmStampaVisita.h"
#include "register/TfrmCalendario.h"
#include "register/TfrmRegistro.h"
#include "summary/TfrmRiepilogo.h"

#include <QLabel>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// name is a window's object name; caption is the window title it is designed with.
struct Design {
    const char* name;
    QString caption;
};

const QList<Design>& designs()
{
    // The first seven entries are the places, in the same order as kPlaces. That is what makes
    // names() list the places first.
    static const QList<Design> all{
        {"frmPassword", QStringLiteral(" Portivex - Autenticazione")},
        {"frmAvvio", QStringLiteral(" Portivex")},
        {"frmCambiaPassword", QStringLiteral(" Cambia password")},
        {"frmMenuRegistro", QStringLiteral(" Portivex - Ingressi e Uscite Veicoli")},
        {"frmRegistro", QStringLiteral(" Portivex - Ingressi e Uscite Veicoli")},
        {"frmStatistiche", QStringLiteral(" Portivex - Statistiche transiti veicoli")},
        {"frmMenuRiepilogo", QStringLiteral(" Portivex - Riepilogo Accessi")},
        {"frmInfo", QStringLiteral(" Informazioni su Portivex")},
        {"frmSplash", QStringLiteral("Portivex - Software realizzato da Portivex Software")},
        {"frmGuida", QStringLiteral(" Guida all'utilizzo del software")},
        {"frmCalendario", QStringLiteral(" Importazione data")},
        {"frmNonUsciti", QStringLiteral(" Veicoli non ancora usciti")},
        {"frmEntratiOggi", QStringLiteral(" Veicoli entrati oggi")},
        {"frmUscitiOggi", QStringLiteral(" Veicoli usciti oggi")},
        {"frmTrovaVisite", QStringLiteral(" Trova ingressi e uscite veicoli in archivio")},
        {"frmStampaVisita", QStringLiteral(" Stampa documento")},
        {"frmExpVisite", QStringLiteral(" Esporta archivio ingressi e uscite veicoli in Excel")},
        {"frmRiepilogo", QStringLiteral(" Portivex - Riepilogo Accessi")},
    };
    return all;
}

// The windows the application itself creates. Any other name is built as a dialog by makeDialog.
constexpr Place kPlaces[] = {Place::Password, Place::Avvio,       Place::CambiaPassword, Place::MenuRegistro,
                             Place::Registro, Place::Statistiche, Place::MenuRiepilogo};

QWidget* placeNamed(const QString& name)
{
    for (Place place : kPlaces) {
        // A place may not exist, so each one is checked before its name is compared. A dialog's
        // name matches no place, and the function returns null for it.
        if (chain().place(place) && chain().place(place)->objectName() == name)
            return chain().place(place);
    }
    return nullptr;
}

} // namespace

EveryWindow::EveryWindow()
    : seam(std::make_unique<ScriptedSeam>(folder.path(), QDateTime(QDate(2024, 3, 5), QTime(8, 30))))
{
    installSeam(seam.get());
    m_application = std::make_unique<Application>(*seam);
    // Dialogs that open the archive take its path from this label, so they read the temporary
    // folder's archive.
    chain().window<TfrmRegistro>(Place::Registro)->lblFile()->setText(folder.filePath(QStringLiteral("2024.vis")));
}

EveryWindow::~EveryWindow()
{
    // A dialog may be parented to a place the application owns, so it is destroyed before the
    // application.
    m_dialog.reset();
    m_application.reset();
    installSeam(nullptr);
}

QStringList EveryWindow::names()
{
    QStringList names;
    for (const Design& design : designs())
        names.append(QLatin1String(design.name));
    return names;
}

void EveryWindow::addRows()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : names())
        QTest::newRow(qPrintable(name)) << name;
}

// Returns an empty string for a name not in the table.
QString EveryWindow::caption(const QString& name)
{
    for (const Design& design : designs()) {
        if (name == QLatin1String(design.name))
            return design.caption;
    }
    return {};
}

QWidget* EveryWindow::show(const QString& name)
{
    // The previous dialog is released first, so at most one dialog exists at a time.
    m_dialog.reset();
    QWidget* window = placeNamed(name);
    for (Place place : kPlaces) {
        // Every other existing place is hidden, so the requested window is the only one shown.
        if (chain().place(place) && chain().place(place) != window)
            chain().place(place)->hide();
    }
    if (!window) {
        m_dialog = makeDialog(name);
        window = m_dialog.get();
    }
    // A name that is neither a place nor a known dialog ends the test run.
    if (!window)
        qFatal("no window %s", qPrintable(name));
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(name));
    return window;
}

std::unique_ptr<QDialog> EveryWindow::makeDialog(const QString& name)
{
    auto* registro = chain().window<TfrmRegistro>(Place::Registro);
    const QString archive = registro->lblFile()->text();
    // The lambdas capture archive and registro by reference, which holds because each one is
    // called inside this function.
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"frmInfo", [] { return std::make_unique<TfrmInfo>(chain().place(Place::Avvio)); }},
        {"frmSplash", [] { return std::make_unique<TfrmSplash>(chain().place(Place::Avvio)); }},
        {"frmGuida", [] { return std::make_unique<TfrmGuida>(chain().place(Place::Avvio)); }},
        {"frmCalendario", [registro] { return std::make_unique<TfrmCalendario>(registro); }},
        {"frmNonUsciti", [&] { return std::make_unique<TfrmNonUsciti>(registro, archive); }},
        {"frmEntratiOggi", [&] { return std::make_unique<TfrmEntratiOggi>(registro, archive); }},
        {"frmUscitiOggi", [&] { return std::make_unique<TfrmUscitiOggi>(registro, archive); }},
        {"frmTrovaVisite", [&] { return std::make_unique<TfrmTrovaVisite>(registro, archive); }},
        {"frmStampaVisita", [registro] { return std::make_unique<TfrmStampaVisita>(registro); }},
        {"frmExpVisite", [&] { return std::make_unique<TfrmExpVisite>(registro, archive); }},
        {"frmRiepilogo",
         [&] {
             // The summary is opened as the summary menu opens it: that place is the request, and
             // its "lblAttendere" child is the waiting notice.
             QWidget* request = chain().place(Place::MenuRiepilogo);
             return std::make_unique<TfrmRiepilogo>(
                 request,
                 TfrmRiepilogo::Request{archive, QString(), QStringLiteral("01/03/2024"), QStringLiteral("05/03/2024")},
                 request->findChild<QWidget*>(QStringLiteral("lblAttendere")));
         }},
    };
    for (const auto& [dialogName, make] : dialogs) {
        if (name == QLatin1String(dialogName))
            return make();
    }
    // Returns null for a name with no dialog, which show() treats as fatal.
    return nullptr;
}
