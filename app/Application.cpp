#include "app/Application.h"

#include "app/PlaceholderWindow.h"
#include "app/Seam.h"
#include "archive/FormatSettings.h"

#include <QApplication>
#include <QLibraryInfo>

Application::Application(Seam& seam)
{
    installSeam(&seam);
    QApplication::setApplicationName(QStringLiteral("Portivex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Portivex"));
    loadItalianTranslation();
    applyFormatSettings();
    m_placeholder = std::make_unique<PlaceholderWindow>();
}

Application::~Application() = default;

void Application::start()
{
    m_placeholder->show();
}

void Application::loadItalianTranslation()
{
    // Qt's own texts (standard buttons, the print dialog) in Italian: "Sì", "No", "Annulla".
    if (m_qtTranslator.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTranslator);
}
