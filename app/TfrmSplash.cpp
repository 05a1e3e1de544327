/*
 * Configures the shared maker link window as the credits window, with a dark background, the
 * credits artwork, and the maker's web address as a link that opens the maker's site.
 */
#include "app/TfrmSplash.h"

#include "app/Maker.h"

TfrmSplash::TfrmSplash(QWidget* owner)
    : MakerLinkWindow(owner,
                      {QStringLiteral("frmSplash"), QStringLiteral("Portivex - ") + Maker::credit(),
                       QColor(0x0B, 0x1A, 0x2E), QStringLiteral(":/app/artwork/credits-logo.svg"), QSize(560, 300),
                       QStringLiteral("imgWeb"), QStringLiteral(":/app/artwork/globe.svg"), Maker::webAddress(),
                       QStringLiteral("Visita il sito web"), Maker::webSite(), QSize(600, 400), true})
{
}
