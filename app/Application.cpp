#include "app/Application.h"

#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/Seam.h"
#include "app/TfrmAvvio.h"
#include "app/WindowConventions.h"
#include "archive/FormatSettings.h"
#include "register/TfrmMenuRegistro.h"
#include "register/TfrmRegistro.h"
#include "stats/TfrmStatistiche.h"
#include "summary/TfrmMenuRiepilogo.h"

#include <QApplication>
#include <QLibraryInfo>

#include <csignal>

Application::Application(Seam& seam)
{
    installSeam(&seam);
    installChain(&m_chain);
    installDailyBackups(&m_backups);
    // A write beyond the file-size limit then fails with an error that the window reports, instead of
    // ending the program with the card unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // No display name: the window system would append it to every caption.
    QApplication::setApplicationName(QStringLiteral("Portivex"));
    WindowConventions::install();
    loadItalianTranslation();
    applyFormatSettings();

    createPlace<TfrmPassword>(Place::Password);
    createPlace<TfrmAvvio>(Place::Avvio);
    createPlace<TfrmCambiaPassword>(Place::CambiaPassword);
    createPlace<TfrmMenuRegistro>(Place::MenuRegistro);
    createPlace<TfrmRegistro>(Place::Registro);
    createPlace<TfrmStatistiche>(Place::Statistiche);
    createPlace<TfrmMenuRiepilogo>(Place::MenuRiepilogo);
}

Application::~Application()
{
    // Later places may refer to earlier ones while they go: destroy in reverse order of creation.
    while (!m_places.empty())
        m_places.pop_back();
    installDailyBackups(nullptr);
    installChain(nullptr);
}

template <typename Window> void Application::createPlace(Place place)
{
    m_places.push_back(std::make_unique<Window>());
    m_chain.setPlace(place, m_places.back().get());
}

void Application::start()
{
    m_chain.place(Place::Password)->show();
}

void Application::loadItalianTranslation()
{
    // Qt's own texts (standard buttons, the print dialog) in Italian: "Sì", "No", "Annulla".
    if (m_qtTranslator.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTranslator);
}
