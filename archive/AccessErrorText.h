#pragma once

#include <QString>

// What the register, the day lists and the search tell the user when the yearly archive cannot be
// opened, read or written.
QString archiveAccessErrorText();
