#pragma once

#include <QString>

class ListBox;
class ListModel;
class QLineEdit;

// Trova: selects the next line of the list that holds the find box's text (A to Z folded), from the first
// line for a new search, from the line after the selected one for the same search once more, going round
// the list. An empty text finds nothing; an empty list says so. ultimaRicerca keeps the last search.
void TrovaInElenco(const QLineEdit& txtTrova, ListBox& lstRecords, const ListModel& model, QString& ultimaRicerca);
