/*
 * Sets up the register window used by the register tests and gives them direct access to its
 * archive file. The constructor installs a scripted seam with a fixed clock and the window chain,
 * then creates the register, adds it and the start hub as places, points it at the archive file
 * and shows it. The destructor undoes these steps in reverse order. The archive helpers read and
 * write whole fixed-size records directly.
 */
#include "RegisterFixture.h"

#include "app/ClickableImage.h"

#include <QFile>
#include <QLabel>
#include <QTest>

RegisterFixture::RegisterFixture()
    : seam(std::make_unique<ScriptedSeam>(folder.path(), QDateTime(QDate(2024, 3, 5), QTime(8, 30, 15))))
{
    installSeam(seam.get());
    installChain(&chain);
    registro = std::make_unique<TfrmRegistro>();
    chain.setPlace(Place::Avvio, &avvio);
    chain.setPlace(Place::Registro, registro.get());
    registro->lblFile()->setText(archiveFile());
    registro->show();
}

RegisterFixture::~RegisterFixture()
{
    // The register is destroyed while the chain and seam are still installed.
    registro.reset();
    installChain(nullptr);
    installSeam(nullptr);
}

void RegisterFixture::writeArchive(const QList<TVisita>& cards) const
{
    QFile file(archiveFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const TVisita& record : cards)
        file.write(record.bytes(), kRecordSize);
}

QList<TVisita> RegisterFixture::readArchive() const
{
    QFile file(archiveFile());
    QList<TVisita> cards;
    if (!file.open(QIODevice::ReadOnly))
        return cards;
    TVisita record;
    // A missing file gives an empty list, and a short final read (a partial record) ends the loop
    // and is dropped.
    while (file.read(record.bytes(), kRecordSize) == kRecordSize)
        cards.append(record);
    return cards;
}

QString RegisterFixture::position() const
{
    return registro->lblPosizione()->text();
}

void RegisterFixture::click(const char* name) const
{
    auto* image = registro->findChild<ClickableImage*>(QLatin1String(name));
    QVERIFY2(image, name);
    QTest::mouseClick(image, Qt::LeftButton);
}

void RegisterFixture::fillRequired() const
{
    box(Campo::Veicolo)->setText(QStringLiteral("Fiat Panda"));
    box(Campo::Targa)->setText(QStringLiteral("AB123CD"));
}

TVisita card(std::initializer_list<std::pair<Campo, QString>> fields)
{
    TVisita record;
    for (const auto& [campo, text] : fields)
        record.setCampo(campo, text);
    return record;
}
