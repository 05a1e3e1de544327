#include "app/TfrmInfo.h"

#include "app/Looks.h"
#include "app/Maker.h"

namespace {

// The subject and the body go as they read, blanks included, in double quotes: the opener hands them to
// the e-mail program.
QString mailToMaker()
{
    return QStringLiteral("\"mailto:") + Maker::email() + QStringLiteral("?subject=Software Portivex") +
           QStringLiteral("&body=Salve, desidererei avere le seguenti informazioni sul software in oggetto:\"");
}

} // namespace

TfrmInfo::TfrmInfo(QWidget* owner)
    : MakerLinkWindow(owner, {QStringLiteral("frmInfo"), QStringLiteral(" Informazioni su Portivex"),
                              Palette::kSteelBlue, QStringLiteral(":/app/artwork/info-logo.svg"), QSize(310, 96),
                              QStringLiteral("imgEmail"), QStringLiteral(":/app/artwork/email.svg"), Maker::email(),
                              QStringLiteral("Scrivi un messaggio di posta elettronica"), mailToMaker(),
                              QSize(520, 210), false})
{
}
