#pragma once

#include <QString>

// Messages keep their paragraph breaks as written (LF CR LF CR, or CR LF CR LF in help texts);
// on screen each break becomes one empty line.
QString messageForScreen(const QString& text);
