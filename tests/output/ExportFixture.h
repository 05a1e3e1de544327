#pragma once

#include "archive/Visita.h"
#include "tests/support/FileBytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

// Cards and files for the export tests.
namespace ExportFixture {

// A card with the given fields, the others empty.
TVisita card(std::initializer_list<std::pair<Campo, QString>> fields);
// Sets a field's stored bytes as they are, blanks included: what another program may have left in the archive.
void setRawField(TVisita& card, Campo campo, const QByteArray& bytes);

// The three cards of the small archive whose export tests/output/data/export_small.xls holds, written by hand:
// markup characters, leading zeros, windows-1252 letters and signs, blanks at the ends of fields and inside.
QList<TVisita> smallArchive();
// The grid edit that export_small.xls carries: the note of the second row.
inline constexpr int kEditedRow = 1;
QString editedNote();

// A file of tests/output/data.
QByteArray golden(const char* name);

} // namespace ExportFixture
