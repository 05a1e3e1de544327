/*
 * Tests the single-card print dialog and cardShownBy, which reads a card from an owner window's
 * edit boxes. init gives each test a fresh folder and seam, a shown owner carrying one box per
 * field, and a dialog parented to that owner. The printing tests queue PDF targets on the seam and
 * click the dialog's buttons. They then check the seam's print-dialog count, the pages written,
 * the messages recorded and whether the dialog hid.
 */
#include "output/CardOnScreen.h"
#include "output/TfrmStampaVisita.h"
#include "tests/report/PdfPages.h"
#include "tests/support/ScriptedSeam.h"

#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFailure = QStringLiteral("Attenzione: non è stato possibile stampare il documento.");

// Stands in for the register window: a window with the sixteen edit boxes of a card.
std::unique_ptr<QWidget> ownerWithBoxes()
{
    auto owner = std::make_unique<QWidget>();
    owner->setGeometry(100, 80, 900, 600);
    for (const Campo campo : allCampi()) {
        auto* box = new QLineEdit(owner.get());
        // Boxes are named "txt" plus the field name, the names box() looks up.
        box->setObjectName(QLatin1String("txt") + campoName(campo));
    }
    return owner;
}

QLineEdit* box(QWidget& owner, Campo campo)
{
    return owner.findChild<QLineEdit*>(QLatin1String("txt") + campoName(campo));
}

} // namespace

class TestStampaVisita : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_folder.emplace();
        m_seam.emplace(m_folder->path());
        installSeam(&*m_seam);
        m_owner = ownerWithBoxes();
        m_owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
        m_dialog = std::make_unique<TfrmStampaVisita>(m_owner.get());
    }

    void cleanup()
    {
        // The dialog is a child of the owner as well as held here. Deleting it first removes it
        // from the owner; deleting the owner first would delete the dialog a second time through
        // this pointer.
        m_dialog.reset();
        m_owner.reset();
    }

    void opensAsAFixedDialogCentredOverItsOwner()
    {
        // The C locale is set first, so the comma checked next can only come from constructing the
        // dialog. The default locale stays changed for the rest of the process.
        QLocale::setDefault(QLocale::c());
        TfrmStampaVisita dialog(m_owner.get());
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Stampa documento"));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY((dialog.geometry().center() - m_owner->geometry().center()).manhattanLength() <= 2);
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->text(), QStringLiteral("Annulla"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btnStampa"))->text(), QStringLiteral("Stampa"));
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("shpSfondo"))->isVisible());
        const auto* picture = dialog.findChild<QSvgWidget*>(QStringLiteral("imgLogo01"));
        QVERIFY(picture->renderer()->isValid());
    }

    void readsTheCardAsItStandsInTheOwnersBoxes()
    {
        // Leading and trailing spaces are kept: the card holds the box text as typed.
        box(*m_owner, Campo::Targa)->setText(QStringLiteral("  AB123CD "));
        box(*m_owner, Campo::OperatoreUsc)->setText(QStringLiteral("Verdi"));
        CardTexts card = cardShownBy(m_owner.get());
        QCOMPARE(card[static_cast<std::size_t>(Campo::Targa)], QStringLiteral("  AB123CD "));
        QCOMPARE(card[static_cast<std::size_t>(Campo::OperatoreUsc)], QStringLiteral("Verdi"));
        QCOMPARE(card[static_cast<std::size_t>(Campo::DataEnt)], QString());

        // With the box deleted its field reads empty, and with no owner the whole card is empty.
        delete box(*m_owner, Campo::Targa);
        QCOMPARE(cardShownBy(m_owner.get())[static_cast<std::size_t>(Campo::Targa)], QString());
        QCOMPARE(cardShownBy(nullptr), CardTexts{});
    }

    void stampaPrintsOneSheetAndCloses()
    {
        box(*m_owner, Campo::Targa)->setText(QStringLiteral("AB123CD"));
        box(*m_owner, Campo::Note)->setText(QStringLiteral("consegna [urgente]"));
        const QString pdf = m_folder->filePath(QStringLiteral("documento.pdf"));
        // One queued target: the single print dialog writes to this file.
        m_seam->printToPdf(pdf);
        m_dialog->show();
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
        QCOMPARE(m_seam->printDialogs, 1);
        QCOMPARE(pdfPageCount(pdf), 1);
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(m_seam->shown.isEmpty());
    }

    void cancellingThePrintDialogPrintsNothingAndCloses()
    {
        // No target is queued, and the test expects a counted dialog, an empty folder and a hidden
        // dialog, as after a finished print.
        m_dialog->show();
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
        QCOMPARE(m_seam->printDialogs, 1);
        QVERIFY(QDir(m_folder->path()).isEmpty());
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(m_seam->shown.isEmpty());
    }

    void annullaClosesWithoutPrinting()
    {
        m_dialog->show();
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
        // Annulla closes without opening the print dialog.
        QCOMPARE(m_seam->printDialogs, 0);
        QVERIFY(!m_dialog->isVisible());
    }

    void aFailedPrintingSaysSoAndLetsTheUserTryAgain()
    {
        const QString pdf = m_folder->filePath(QStringLiteral("documento.pdf"));
        // Targets are queued in the order the two clicks use them. The first points into the
        // missing folder "manca" and fails; the second succeeds.
        m_seam->printToPdf(m_folder->filePath(QStringLiteral("manca/documento.pdf")));
        m_seam->printToPdf(pdf);
        m_dialog->show();
        auto* stampa = m_dialog->findChild<QPushButton*>(QStringLiteral("btnStampa"));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QTest::mouseClick(stampa, Qt::LeftButton);
        QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{{ScriptedSeam::Shown::Error, kFailure}}));
        // After the failure the dialog stays open, so Stampa can be clicked again.
        QVERIFY(m_dialog->isVisible());

        QTest::mouseClick(stampa, Qt::LeftButton);
        QCOMPARE(pdfPageCount(pdf), 1);
        QVERIFY(!m_dialog->isVisible());
        // The successful retry adds no message, leaving only the first error.
        QCOMPARE(m_seam->shown.size(), 1);
    }

private:
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<TfrmStampaVisita> m_dialog;
};

QTEST_MAIN(TestStampaVisita)
#include "tst_tfrmstampavisita.moc"
