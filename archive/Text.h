#pragma once

#include <QString>
#include <QStringView>

// Texts are trimmed of every character whose code is 32 or lower, at both ends, when stored and when shown.
QString trimText(QStringView text);
