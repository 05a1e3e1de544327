/*
 * Runs one Trova. An empty list gets a message, a list with no selection gets its first line
 * selected, and then findLine picks the next match from the selection.
 */
#include "lists/TrovaInElenco.h"

#include "app/Seam.h"
#include "lists/FindLine.h"
#include "lists/ListBox.h"
#include "lists/ListModel.h"
#include "lists/TextFold.h"

#include <QLineEdit>

void TrovaInElenco(const QLineEdit& txtTrova, ListBox& lstRecords, const ListModel& model, QString& ultimaRicerca)
{
    if (model.rowCount() == 0) {
        seam().message(Seam::MessageKind::Plain,
                       QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    int selected = lstRecords.selectedRow();
    if (selected < 0) {
        selected = 0;
        lstRecords.selectRow(selected);
    }
    const QString folded = foldedAZ(txtTrova.text());
    // Folded text equal to the last search marks a repeat; ultimaRicerca is updated whether or not
    // a line was found.
    if (const std::optional<int> found = findLine(model.lines(), selected, txtTrova.text(), folded == ultimaRicerca))
        lstRecords.selectRow(*found);
    ultimaRicerca = folded;
}
