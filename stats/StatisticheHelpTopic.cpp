/*
 * Builds the help topic of the monthly statistics window: an Italian title and four paragraphs.
 */
#include "stats/StatisticheHelpTopic.h"

HelpTopic statisticheHelpTopic()
{
    // The paragraphs run in order of use: what the charts show, choosing the year and pressing
    // Apri, reading the bars and switching to the pie chart, and printing.
    return {QStringLiteral("Grafici statistici dei transiti dei veicoli"),
            {QStringLiteral("Questa funzione permette di visualizzare e stampare i grafici statistici degli ingressi e "
                            "delle uscite dei veicoli registrati nell'anno solare scelto, sotto forma di grafico a "
                            "torta oppure di barre tridimensionali, con il numero degli ingressi e delle uscite di "
                            "ciascun mese."),
             QStringLiteral("Per prima cosa occorre indicare l'anno solare e fare clic sul pulsante Apri, che "
                            "visualizza il grafico."),
             QStringLiteral("Il grafico è composto da dodici barre tridimensionali, una per ogni mese: più alta è la "
                            "barra, maggiore è il numero dei transiti registrati in quel mese. I pulsanti in calce "
                            "permettono di passare al grafico a torta e di tornare al grafico a barre."),
             QStringLiteral("Il pulsante Stampa grafico stampa il grafico visualizzato insieme ai dati mensili.")}};
}
