/*
 * Builds the register's help topic: a title and six paragraphs of Italian text, kept in list
 * order. The paragraphs tell what a card records, which fields a new card needs before it is
 * saved, how an exit is recorded, what the Trova search filters on, what the arrow buttons do, and
 * how cards are printed and the register exported. The function keeps no state and builds a new
 * value on each call.
 */
#include "register/RegistroHelpTopic.h"

// Each call builds the topic again from literals, so a caller that appends a paragraph to its copy
// changes no other caller's topic.
HelpTopic registroHelpTopic()
{
    // The title goes first and the list of paragraphs second.
    return {
        QStringLiteral("App Ingressi e Uscite Veicoli"),
        {
            QStringLiteral(
                "Questa applicazione serve a compilare e archiviare le schede che il personale di portineria "
                "redige al passaggio dei veicoli dei visitatori attraverso il cancello aziendale; può essere "
                "utilizzata anche per i veicoli del parco auto aziendale. Per ogni veicolo si registrano la data "
                "e l'ora d'ingresso e d'uscita, la marca, il modello e la targa, il conduttore e le altre persone "
                "a bordo, la merce trasportata, il foglio di marcia, le tessere visitatore da indossare durante "
                "la permanenza e da restituire all'uscita, il luogo di destinazione, il numero di cellulare del "
                "conduttore e l'operatore che ha effettuato la registrazione. Il campo Note accoglie ogni altra "
                "informazione utile, ad esempio i documenti consegnati in portineria."),
            QStringLiteral(
                "Per inserire una nuova scheda occorre scegliere l'anno solare, fare clic su Nuovo, compilare i "
                "campi e premere Salva. La data e l'ora d'ingresso, la marca e il modello e la targa del veicolo "
                "sono obbligatori."),
            QStringLiteral(
                "Per registrare l'uscita di un veicolo occorre richiamarne la scheda dall'elenco dei veicoli non "
                "ancora usciti con un doppio clic sulla riga corrispondente, indicare la data e l'ora d'uscita e "
                "salvare la scheda."),
            QStringLiteral(
                "La funzione Trova permette di ottenere riepiloghi delle schede in archivio filtrati su uno o più "
                "campi contemporaneamente: data d'ingresso o d'uscita, marca e modello, targa, conduttore o altre "
                "persone a bordo, foglio di marcia, merce trasportata, luogo di destinazione e note."),
            QStringLiteral(
                "I pulsanti a forma di freccia visualizzano la scheda precedente o quella successiva, oppure "
                "portano all'inizio o alla fine dell'archivio."),
            QStringLiteral(
                "Ogni scheda si stampa in duplice copia su un unico foglio A4: una copia per il conduttore e una "
                "da conservare agli atti. L'intero registro può essere esportato in un foglio di Microsoft Excel; "
                "sono inoltre disponibili gli elenchi dei veicoli non ancora usciti, di quelli entrati oggi e di "
                "quelli usciti oggi."),
        },
    };
}
