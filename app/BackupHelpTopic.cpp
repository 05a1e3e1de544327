/*
 * Returns the guide page on the daily archive copies as a fixed title and six Italian paragraphs.
 * They say when a copy is made and how it is named, that it runs in the background once a day, and
 * which copies are kept. They also cover what happens when copying fails, how to restore a copy,
 * and the Portivex.ini keys that move the folder and change the number of days kept.
 */
#include "app/BackupHelpTopic.h"

HelpTopic backupHelpTopic()
{
    // The last paragraph states the defaults, the Backup folder and 14 days, and the keys
    // Cartella= and Giorni= in section [Backup]; these match readBackupSettings. The failure
    // paragraph matches DailyBackups, which reports only the first failure of a run. Keep the text
    // and the code in step when either changes.
    return {
        QStringLiteral("Copie di sicurezza degli archivi"),
        {
            QStringLiteral(
                "Ogni giorno, la prima volta che l'archivio di un anno viene aperto (dal registro, dagli elenchi, "
                "dalla ricerca, dalle statistiche o dal riepilogo degli accessi), il programma ne fa una copia di "
                "sicurezza nella cartella Backup, che si trova nella cartella del programma accanto agli archivi. "
                "Il nome della copia riporta l'anno dell'archivio e il giorno in cui la copia è stata fatta: "
                "2024_2026-12-12.vis è la copia dell'archivio 2024.vis fatta il 12 dicembre 2026."),
            QStringLiteral(
                "La copia si fa in secondo piano, senza fermare il lavoro, e una sola volta al giorno, anche quando "
                "più postazioni usano la stessa cartella. Contiene soltanto schede intere, così come erano "
                "nell'archivio in quel momento."),
            QStringLiteral(
                "Restano tutte le copie degli ultimi 14 giorni e, dei giorni precedenti, la prima copia di ogni mese; "
                "le altre vengono cancellate dal programma."),
            QStringLiteral(
                "Se la copia non si può fare, per esempio perché il disco è pieno o nella cartella non si può "
                "scrivere, il programma lo dice una sola volta con un messaggio che ne spiega il motivo, e continua "
                "a funzionare normalmente: le schede vengono salvate nell'archivio come sempre."),
            QStringLiteral(
                "Per rimettere al suo posto una copia: chiudere il programma su tutte le postazioni che usano la "
                "cartella; mettere da parte, con un altro nome, l'archivio dell'anno che si vuole sostituire; "
                "copiare la copia scelta nella cartella del programma al posto dell'archivio dell'anno, con il nome "
                "dell'anno (per esempio 2024_2026-12-12.vis diventa 2024.vis); riaprire il programma. Le schede "
                "registrate dopo il giorno della copia non fanno parte della copia."),
            QStringLiteral(
                "Con il file Portivex.ini nella cartella del programma si possono spostare le copie, per esempio su "
                "un altro disco o in una cartella di rete, e cambiare il numero di giorni di cui restano tutte le "
                "copie. Il file contiene la sezione [Backup] con le voci Cartella= (la cartella delle copie, con il "
                "percorso completo o all'interno della cartella del programma) e Giorni= (il numero di giorni); "
                "senza il file valgono la cartella Backup e 14 giorni."),
        },
    };
}
