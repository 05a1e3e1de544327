#include "ListFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

RegisterStandIn::RegisterStandIn(const QString& archive)
{
    setObjectName(QStringLiteral("frmRegistro"));
    auto* file = new QLabel(archive, this);
    file->setObjectName(QStringLiteral("lblFile"));
    file->hide();
    auto* position = new QLabel(this);
    position->setObjectName(QStringLiteral("lblPosizione"));
    for (const Campo campo : allCampi()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txt") + campoName(campo));
    }
}

QLineEdit* RegisterStandIn::box(Campo campo) const
{
    return findChild<QLineEdit*>(QStringLiteral("txt") + campoName(campo), Qt::FindDirectChildrenOnly);
}

QLabel* RegisterStandIn::lblPosizione() const
{
    return findChild<QLabel*>(QStringLiteral("lblPosizione"), Qt::FindDirectChildrenOnly);
}

QStringList RegisterStandIn::boxTexts() const
{
    QStringList texts;
    for (const Campo campo : allCampi())
        texts.append(box(campo)->text());
    return texts;
}

TVisita RegisterStandIn::cardOnScreen() const
{
    TVisita record;
    for (const Campo campo : allCampi())
        record.setCampo(campo, box(campo)->text());
    return record;
}

TVisita card(std::initializer_list<std::pair<Campo, QString>> fields)
{
    TVisita record;
    for (const auto& [campo, text] : fields)
        record.setCampo(campo, text);
    return record;
}

TVisita fullCard(const QString& tag)
{
    TVisita record;
    for (const Campo campo : allCampi())
        record.setCampo(campo, campoName(campo).left(3) + tag);
    return record;
}

QByteArray bytesOf(const QList<TVisita>& cards)
{
    QByteArray bytes;
    for (const TVisita& record : cards)
        bytes.append(record.bytes(), kRecordSize);
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}
