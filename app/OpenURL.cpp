/*
 * Forwards to the installed seam, so a test's seam gets the call instead of the desktop.
 */
#include "app/OpenURL.h"

#include "app/Seam.h"

void TMisc::Open(const QString& sCommand)
{
    seam().open(sCommand);
}
