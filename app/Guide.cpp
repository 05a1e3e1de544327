/*
 * Builds the printable guide as a PDF. guideTopics fixes which help topics go in and in what
 * order. writeGuide joins a title page and one HTML section per topic into a single string, lays
 * it out in a QTextDocument and prints that onto a QPdfWriter. The writer uses A4 pages with 20 mm
 * margins. Because the topics are the same HelpTopic values the help window shows, the guide and
 * the window carry the same text.
 */
#include "app/Guide.h"

#include "app/AvvioHelpTopic.h"
#include "app/BackupHelpTopic.h"
#include "output/ExpVisiteHelpTopic.h"
#include "register/MenuRegistroHelpTopic.h"
#include "register/RegistroHelpTopic.h"
#include "register/RegistroShortcuts.h"
#include "stats/StatisticheHelpTopic.h"
#include "summary/RiepilogoHelpTopic.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

QList<HelpTopic> guideTopics()
{
    // In the order a user meets them: the start hub, the year menu, the register, its export, the statistics,
    // the access summary; then the daily copies of the archives, which work unseen; then the keys.
    return {avvioHelpTopic(),       menuRegistroHelpTopic(), registroHelpTopic(), expVisiteHelpTopic(),
            statisticheHelpTopic(), riepilogoHelpTopic(),    backupHelpTopic(),   keysHelpTopic()};
}

namespace {

QString titlePage()
{
    // The large top margins set the vertical place of each line on the title page; the topic pages
    // that follow start from the top.
    return QStringLiteral(
        "<p align='center' style='margin-top: 220px; font-size: 40pt; font-weight: bold; color: #1E5AA8'>Portivex</p>"
        "<p align='center' style='font-size: 22pt; color: #1E5AA8'>Ingressi e Uscite Veicoli</p>"
        "<p align='center' style='margin-top: 80px; font-size: 18pt'>Guida all'utilizzo del software</p>"
        "<p align='center' style='margin-top: 260px; font-size: 11pt'>Il registro dei transiti dei veicoli al "
        "cancello: schede d'ingresso e d'uscita, elenchi del giorno, ricerca, stampe, esportazione, grafici "
        "statistici e riepiloghi degli accessi.</p>");
}

// Each topic starts on a page of its own.
QString topicSection(const HelpTopic& topic)
{
    // The page break puts every topic, the first one included, after the title page on a fresh
    // page. Escaping makes a title or paragraph holding "<" or "&" print as literal text rather
    // than as markup.
    QString html = QStringLiteral("<h1 style='page-break-before: always; font-size: 20pt; color: #DC143C'>%1</h1>")
                       .arg(topic.title.toHtmlEscaped());
    for (const QString& paragraph : topic.paragraphs)
        html += QStringLiteral("<p align='justify' style='font-size: 12pt; margin-bottom: 10px'>%1</p>")
                    .arg(paragraph.toHtmlEscaped());
    return html;
}

} // namespace

bool writeGuide(const QString& path, const QList<HelpTopic>& topics)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The writer draws into the QFile opened above. It is declared after the file, so it is
    // destroyed first and finishes the PDF before the file closes.
    QPdfWriter pdf(&file);
    pdf.setTitle(QStringLiteral("Portivex - Guida all'utilizzo del software"));
    pdf.setCreator(QStringLiteral("Portivex"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);

    QString html = titlePage();
    for (const HelpTopic& topic : topics)
        html += topicSection(topic);

    QTextDocument document;
    // Text without its own font-size style falls back to this font.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    document.setHtml(html);
    // The function returns false only when the file cannot be opened; it returns true once
    // printing has been called.
    document.print(&pdf);
    return true;
}
