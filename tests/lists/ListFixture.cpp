/*
 * Test helpers for the list windows: a hidden register window aimed at an archive, reading or
 * filling its card boxes field by field, building cards from a few fields or from every field, and
 * reading a PDF's text through the pdftotext tool.
 */
#include "ListFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

std::unique_ptr<TfrmRegistro> registerOn(const QString& archive)
{
    auto registro = std::make_unique<TfrmRegistro>();
    registro->lblFile()->setText(archive);
    return registro;
}

QStringList boxTexts(const TfrmRegistro& registro)
{
    QStringList texts;
    for (const Campo campo : allCampi())
        texts.append(registro.box(campo)->text());
    return texts;
}

TVisita cardOnScreen(const TfrmRegistro& registro)
{
    TVisita record;
    for (const Campo campo : allCampi())
        record.setCampo(campo, registro.box(campo)->text());
    return record;
}

TVisita card(std::initializer_list<std::pair<Campo, QString>> fields)
{
    TVisita record;
    for (const auto& [campo, text] : fields)
        record.setCampo(campo, text);
    return record;
}

// Every field's text begins with three letters of its name, so fields differ from one another, and
// the tag sets one card apart from another.
TVisita fullCard(const QString& tag)
{
    TVisita record;
    for (const Campo campo : allCampi())
        record.setCampo(campo, campoName(campo).left(3) + tag);
    return record;
}

QString pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    // With -layout the columns keep their places, and "-" sends the text to standard output, which
    // is read once the process has finished.
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}
