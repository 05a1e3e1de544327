/*
 * Keeps the register window's keyboard shortcuts in one list. The key check and the guide's page
 * of keys are both built from it, so they always list the same keys. registroShortcuts builds the
 * list again on each call; isRegistroShortcut compares a pressed sequence with every entry;
 * keysHelpTopic turns each entry into one line of the guide.
 */
#include "register/RegistroShortcuts.h"

#include <algorithm>

QList<RegistroShortcut> registroShortcuts()
{
    return {
        {QStringLiteral("cmdSalva"), QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Salva la scheda")},
        {QStringLiteral("cmdNuovo"), QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Nuova scheda")},
        {QStringLiteral("cmdStampa"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Stampa la scheda")},
        {QStringLiteral("cmdTrova"), QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Trova schede in archivio")},
        {QStringLiteral("cmdGuida"), QKeySequence(Qt::Key_F1), QStringLiteral("Guida")},
        {QStringLiteral("cmdPrimo"), QKeySequence(Qt::CTRL | Qt::Key_Home), QStringLiteral("Prima scheda")},
        {QStringLiteral("cmdIndietro"), QKeySequence(Qt::Key_PageUp), QStringLiteral("Scheda precedente")},
        {QStringLiteral("cmdAvanti"), QKeySequence(Qt::Key_PageDown), QStringLiteral("Scheda successiva")},
        {QStringLiteral("cmdUltimo"), QKeySequence(Qt::CTRL | Qt::Key_End), QStringLiteral("Ultima scheda")},
    };
}

bool isRegistroShortcut(const QKeySequence& pressed)
{
    // QKeySequence equality needs the same modifiers, so Ctrl+Shift+S does not match Ctrl+S.
    const QList<RegistroShortcut> shortcuts = registroShortcuts();
    return std::any_of(shortcuts.begin(), shortcuts.end(),
                       [&](const RegistroShortcut& shortcut) { return shortcut.keys == pressed; });
}

HelpTopic keysHelpTopic()
{
    HelpTopic topic{
        QStringLiteral("Tasti rapidi"),
        {QStringLiteral("Nella schermata di registrazione degli ingressi e delle uscite i comandi più usati "
                        "hanno un tasto rapido, che funziona anche mentre si scrive in un campo:")}};
    // PortableText gives the same key names on every platform; the Ctrl+S entry becomes "Ctrl+S:
    // Salva la scheda."
    for (const RegistroShortcut& shortcut : registroShortcuts())
        topic.paragraphs.append(shortcut.keys.toString(QKeySequence::PortableText) + QStringLiteral(": ") +
                                shortcut.action + QLatin1Char('.'));
    // After the register's keys, a last paragraph on the keys shared by every window.
    topic.paragraphs.append(
        QStringLiteral("In tutte le finestre il tasto Tab (e Maiusc+Tab all'indietro) porta da un campo o da un "
                       "comando al successivo; Invio o la barra spaziatrice premono il pulsante o l'immagine di "
                       "comando evidenziata. Negli elenchi, Invio sulla voce selezionata richiama la scheda, come "
                       "il doppio clic."));
    return topic;
}
