/*
 * Returns the start hub's help topic as a value: a title and an ordered list of Italian
 * paragraphs, one QStringLiteral each. The paragraphs tour the program part by part. They cover
 * what it is for, then the vehicle register, the transit statistics and the access summaries, and
 * last how it is shared, carried and protected. Nothing is computed: the texts are fixed at build
 * time, and each call builds a fresh HelpTopic from them.
 */
#include "app/AvvioHelpTopic.h"

// The paragraphs name controls by their visible labels, among them Nuovo, Salva, Trova, Veicoli
// non usciti, Apri, Stampa grafico and Visualizza riepilogo. They also state rules such as the
// required fields of a card. Nothing here is derived from the windows, so a change to those labels
// or rules leaves this text out of step until it is edited by hand.
HelpTopic avvioHelpTopic()
{
    // In order, the paragraphs give the program's purpose, then the register: the card's fields,
    // the required entry date and time, make, model and plate, recalling an open card from the
    // list of vehicles not yet out, the search fields, the scroll arrows, two copies on one A4
    // sheet, the spreadsheet export and the three daily lists. Next come the statistics as twelve
    // monthly bars or a pie, then the summaries over a range of days with an optional plate and a
    // total. The text ends with network sharing, running from a USB stick, copying the folder as a
    // backup and the changeable password.
    return {
        QStringLiteral("Uno sguardo a Portivex"),
        {
            QStringLiteral(
                "Portivex è un software utile al personale di servizio alla porta carraia di qualsiasi azienda o ente "
                "pubblico per registrare gli ingressi e le uscite dei veicoli dei visitatori, ma anche i transiti dei "
                "veicoli dei dipendenti e degli automezzi del parco aziendale. Il programma consente inoltre di "
                "visualizzare e stampare i riepiloghi degli accessi relativi a qualsiasi periodo dell'anno solare e "
                "di ottenere grafici statistici tridimensionali dei transiti."),
            QStringLiteral(
                "L'app Ingressi e Uscite Veicoli è studiata per gestire le schede che il personale di servizio "
                "compila quando i veicoli dei visitatori varcano il cancello d'ingresso della sede; si possono "
                "registrare anche i veicoli aziendali custoditi nell'autorimessa."),
            QStringLiteral(
                "Questa app permette di registrare per ogni mezzo la data e l'ora d'ingresso e d'uscita, la marca, il "
                "modello e la targa, il nominativo del conducente e degli altri passeggeri a bordo, la descrizione "
                "delle merci trasportate, gli estremi dell'ordine di viaggio, i numeri dei pass visitatori (da "
                "indossare sulla giacca e da restituire all'uscita), la destinazione, il numero di cellulare del "
                "conducente, il nome dell'operatore che effettua la registrazione e un campo per eventuali "
                "annotazioni, ad esempio i documenti lasciati in portineria."),
            QStringLiteral(
                "Per inserire una nuova scheda in archivio bisogna selezionare un anno solare, premere il pulsante "
                "Nuovo, compilare i campi e premere il pulsante Salva. La data e l'ora d'ingresso, la marca e il "
                "modello e la targa sono dati obbligatori."),
            QStringLiteral(
                "Quando i visitatori stanno per lasciare la sede, l'operatore richiama la loro scheda con il pulsante "
                "Veicoli non usciti e un doppio clic sulla riga corrispondente dell'elenco, quindi inserisce la data "
                "e l'ora d'uscita e salva la scheda."),
            QStringLiteral(
                "La funzione Trova permette di ottenere riepiloghi personalizzati filtrando l'archivio su uno o più "
                "campi contemporaneamente: data d'ingresso o d'uscita, marca e modello, targa, conducente o altri "
                "passeggeri, ordine di viaggio, merci trasportate, destinazione e annotazioni."),
            QStringLiteral(
                "Si può richiamare una scheda anche utilizzando le frecce di scorrimento, che mostrano la scheda "
                "precedente o quella successiva, oppure portano direttamente alla prima o all'ultima scheda "
                "dell'archivio."),
            QStringLiteral(
                "La scheda di rilevazione dell'ingresso e dell'uscita del veicolo può essere stampata in duplice "
                "copia su un unico foglio A4: una copia per il conducente e una da conservare agli atti. L'intero "
                "registro può essere esportato in un foglio di Microsoft Excel, ed è possibile visualizzare l'elenco "
                "dei veicoli non ancora usciti, di quelli entrati oggi e di quelli usciti oggi."),
            QStringLiteral(
                "L'app Statistiche transiti veicoli consente di visualizzare e stampare i grafici degli ingressi e "
                "delle uscite registrati nell'anno prescelto, sotto forma di grafico a torta oppure di barre "
                "tridimensionali, con il numero dei transiti di ciascun mese."),
            QStringLiteral(
                "La prima operazione da eseguire per visualizzare i grafici statistici è la scelta dell'anno; "
                "premendo poi il pulsante Apri si apre la finestra del grafico."),
            QStringLiteral(
                "Il grafico che appare è costituito da dodici barre tridimensionali, una per ogni mese: più alta è la "
                "barra, maggiore è il numero dei transiti. Un pulsante in basso permette di passare al grafico a "
                "torta e il pulsante corrispondente riporta alle barre."),
            QStringLiteral(
                "Il pulsante Stampa grafico stampa il grafico visualizzato sullo schermo insieme ai dati mensili."),
            QStringLiteral(
                "L'app Riepiloghi Accessi permette di visualizzare il riepilogo degli ingressi e delle uscite "
                "registrati in un qualsiasi intervallo di giorni all'interno di un anno solare."),
            QStringLiteral(
                "A tal fine è sufficiente indicare l'anno solare di interesse e la targa del veicolo (lasciando vuota "
                "la targa si ottengono tutti i veicoli), poi l'intervallo di giorni, e premere il pulsante Visualizza "
                "riepilogo."),
            QStringLiteral(
                "A questo punto, si ottiene l'elenco di tutti gli accessi dell'intervallo, con il totale in fondo; "
                "per ciascun accesso sono riportati il veicolo e la targa, la data e l'ora d'ingresso e d'uscita e il "
                "conducente."),
            QStringLiteral("Il riepilogo degli ingressi e delle uscite può essere stampato con l'apposito pulsante."),
            QStringLiteral(
                "Portivex è integrato con Excel: l'app Ingressi e Uscite Veicoli esporta i dati nel formato del "
                "foglio di calcolo di Microsoft, che si apre con qualsiasi programma in grado di gestire i file XLS, "
                "ad esempio Open Office, Libre Office o Microsoft Office."),
            QStringLiteral(
                "Il software può essere usato anche in una rete locale: gli archivi possono essere condivisi tra più "
                "postazioni di lavoro."),
            QStringLiteral(
                "Portivex può essere utilizzato anche su chiavetta USB: basta copiarvi la cartella del programma e "
                "avviare l'applicazione con un doppio clic. Copiare la cartella è anche il modo più rapido per fare "
                "una copia di sicurezza di tutti gli archivi."),
            QStringLiteral(
                "L'accesso al software è protetto da una password aggiornabile dall'utente tutte le volte che lo "
                "desidera. Per il primo accesso la parola chiave è \"cancellopronto\", da digitare senza le "
                "virgolette."),
            QStringLiteral(
                "Portivex è quindi lo strumento ideale per conservare la storia di ogni veicolo transitato nella sede "
                "e per un controllo degli accessi sicuro e pratico, con tempi di apprendimento pressoché nulli."),
        },
    };
}
