/*
 * Builds the help topic of the access summary: a title, then four Italian paragraphs telling how
 * to choose a year, an optional plate and a day-and-month interval, what the list shows with its
 * total, and how to print it.
 */
#include "summary/RiepilogoHelpTopic.h"

HelpTopic riepilogoHelpTopic()
{
    // The first string names the topic; the braced list holds its paragraphs in reading order.
    return {QStringLiteral("App Riepilogo Accessi"),
            {QStringLiteral("Questa funzione mostra il riepilogo degli ingressi e delle uscite dei veicoli registrati "
                            "in un qualsiasi intervallo di tempo compreso in un anno solare."),
             QStringLiteral("È sufficiente indicare l'anno solare di interesse e la targa del veicolo, che si può "
                            "lasciare in bianco per ottenere il riepilogo di tutti i veicoli; poi si sceglie "
                            "l'intervallo di tempo, giorno e mese di inizio e di fine, e si preme il pulsante "
                            "\"Visualizza riepilogo\"."),
             QStringLiteral("Si ottiene così l'elenco di tutti gli accessi dell'intervallo, con il totale in basso: "
                            "per ogni accesso sono indicati il tipo di veicolo, la targa, la data e l'ora di "
                            "ingresso e di uscita e il nome del conducente."),
             QStringLiteral("Il riepilogo può essere stampato con il pulsante \"Stampa riepilogo\".")}};
}
