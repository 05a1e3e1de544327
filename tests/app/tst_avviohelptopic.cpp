/*
 * Checks the paragraphs of avvioHelpTopic() by their opening words, one row per paragraph. The
 * table lists the openings in order, so row n checks the paragraph at index n - 1. Each row checks
 * only the start of its paragraph, and paragraphs beyond the listed openings are not checked.
 */
#include "app/AvvioHelpTopic.h"

#include <QTest>

// The hub's help topic: its paragraphs in their order, each with its opening words.
class TestAvvioHelpTopic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paragraphOpensWith_data();
    void paragraphOpensWith();
};

void TestAvvioHelpTopic::paragraphOpensWith_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("opening");
    // The literals are UTF-8 with accented letters, hence fromUtf8 below; each holds only the
    // opening of its paragraph.
    const char* const openings[] = {
        "Portivex è un software utile al personale di servizio alla porta carraia",
        "L'app Ingressi e Uscite Veicoli è studiata per gestire le schede",
        "Questa app permette di registrare per ogni mezzo",
        "Per inserire una nuova scheda in archivio bisogna selezionare un anno solare",
        "Quando i visitatori stanno per lasciare la sede",
        "La funzione Trova permette di ottenere riepiloghi personalizzati",
        "Si può richiamare una scheda anche utilizzando le frecce di scorrimento",
        "La scheda di rilevazione dell'ingresso e dell'uscita del veicolo può essere stampata in duplice copia",
        "L'app Statistiche transiti veicoli consente",
        "La prima operazione da eseguire per visualizzare i grafici statistici",
        "Il grafico che appare è costituito da dodici barre tridimensionali",
        "Il pulsante Stampa grafico",
        "L'app Riepiloghi Accessi permette di visualizzare il riepilogo",
        "A tal fine è sufficiente indicare l'anno solare di interesse",
        "A questo punto, si ottiene l'elenco di tutti gli accessi",
        "Il riepilogo degli ingressi e delle uscite può essere stampato",
        "Portivex è integrato con Excel",
        "Il software può essere usato anche in una rete locale",
        "Portivex può essere utilizzato anche su chiavetta USB",
        "L'accesso al software è protetto da una password aggiornabile dall'utente",
        "Portivex è quindi lo strumento ideale",
    };
    int index = 0;
    for (const char* opening : openings) {
        // Row names count from 1 while index counts from 0, so the row named paragraph 3 checks
        // paragraphs[2].
        QTest::addRow("paragraph %d", index + 1) << index << QString::fromUtf8(opening);
        ++index;
    }
}

void TestAvvioHelpTopic::paragraphOpensWith()
{
    QFETCH(int, index);
    QFETCH(QString, opening);
    const QStringList paragraphs = avvioHelpTopic().paragraphs;
    // Checked first, so a shorter list fails the row instead of indexing past its end.
    QVERIFY(index < paragraphs.size());
    // On failure the whole paragraph is printed, showing how it actually opens.
    QVERIFY2(paragraphs[index].startsWith(opening), qPrintable(paragraphs[index]));
}

QTEST_GUILESS_MAIN(TestAvvioHelpTopic)
#include "tst_avviohelptopic.moc"
