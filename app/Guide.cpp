#include "app/Guide.h"

#include "app/AvvioHelpTopic.h"
#include "register/MenuRegistroHelpTopic.h"
#include "register/RegistroHelpTopic.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

QList<HelpTopic> guideTopics()
{
    // In the order a user meets them: the start hub, the year menu, the register.
    return {avvioHelpTopic(), menuRegistroHelpTopic(), registroHelpTopic()};
}

namespace {

QString titlePage()
{
    return QStringLiteral(
        "<div style='page-break-after: always'>"
        "<p style='font-size: 34pt; font-weight: bold; color: #1E5AA8; margin-top: 180px' align='center'>Portivex</p>"
        "<p style='font-size: 20pt; color: #1E5AA8' align='center'>Ingressi e Uscite Veicoli</p>"
        "<p style='font-size: 16pt; margin-top: 60px' align='center'>Guida all'utilizzo del software</p>"
        "<p style='font-size: 11pt; margin-top: 240px' align='center'>Il registro dei transiti dei veicoli al "
        "cancello: schede d'ingresso e d'uscita, elenchi del giorno, ricerca, stampe, esportazione, grafici "
        "statistici e riepiloghi degli accessi.</p>"
        "</div>");
}

QString topicSection(const HelpTopic& topic, bool last)
{
    QString html = QStringLiteral("<div%1><h1 style='font-size: 18pt; color: #DC143C'>%2</h1>")
                       .arg(last ? QString() : QStringLiteral(" style='page-break-after: always'"),
                            topic.title.toHtmlEscaped());
    for (const QString& paragraph : topic.paragraphs)
        html += QStringLiteral("<p style='font-size: 12pt; margin-bottom: 10px' align='justify'>%1</p>")
                    .arg(paragraph.toHtmlEscaped());
    return html + QStringLiteral("</div>");
}

} // namespace

bool writeGuide(const QString& path, const QList<HelpTopic>& topics)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&file);
    pdf.setTitle(QStringLiteral("Portivex - Guida all'utilizzo del software"));
    pdf.setCreator(QStringLiteral("Portivex"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);

    QString html = titlePage();
    for (qsizetype i = 0; i < topics.size(); ++i)
        html += topicSection(topics[i], i + 1 == topics.size());

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    document.setHtml(html);
    document.print(&pdf);
    return true;
}
