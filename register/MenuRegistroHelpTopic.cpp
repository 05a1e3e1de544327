/*
 * Builds the year menu's help from the register's topic by appending one paragraph on the
 * statistical charts, so the register's text is written once and reused.
 */
#include "register/MenuRegistroHelpTopic.h"

#include "register/RegistroHelpTopic.h"

HelpTopic menuRegistroHelpTopic()
{
    HelpTopic topic = registroHelpTopic();
    // The statistics paragraph comes last, after the register's own paragraphs.
    topic.paragraphs.append(QStringLiteral(
        "Dalla stessa schermata si accede anche ai grafici statistici, che mostrano e stampano gli ingressi e le "
        "uscite registrati nell'anno solare scelto, sotto forma di grafico a torta oppure di barre "
        "tridimensionali, una barra per ogni mese: più alta è la barra, maggiore è il numero dei transiti. "
        "Per prima cosa si indica l'anno e si preme Apri, che apre la finestra del grafico; un pulsante in basso "
        "passa al grafico a torta e un altro riporta alle barre. Il pulsante Stampa grafico stampa il grafico "
        "visualizzato insieme ai dati mensili."));
    return topic;
}
