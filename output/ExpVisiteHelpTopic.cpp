/*
 * Gives the export window's help topic: an Italian title, then three paragraphs on what the export
 * produces, how to start it from the grid window, and how to save the file.
 */
#include "output/ExpVisiteHelpTopic.h"

HelpTopic expVisiteHelpTopic()
{
    // The title comes first, then the paragraphs in the order they are shown; each text is a
    // QStringLiteral, so its string data is built at compile time.
    return {
        QStringLiteral("Esportazione archivio ingressi e uscite veicoli in Excel"),
        {
            QStringLiteral("Il pulsante Esporta archivio consente di esportare il registro degli ingressi e uscite "
                           "veicoli in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi "
                           "software in grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre "
                           "Office o Microsoft Office)."),
            QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona "
                           "di Excel. Questa operazione crea in tempo reale un file in formato XLS contenente le "
                           "schede in archivio, che potrà essere aperto immediatamente rispondendo affermativamente "
                           "al messaggio di domanda che appare."),
            QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
                           "qualsiasi."),
        },
    };
}
