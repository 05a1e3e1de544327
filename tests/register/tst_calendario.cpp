/*
 * Tests the date-import dialog on its own. init creates it with the fixture's register as parent
 * for each test, and cleanup destroys it before the fixture. The tests check its fixed layout and
 * labels. They check that Importa writes the selected date into the register box named by
 * lblMemory, matched exactly, and closes the dialog as accepted. If nothing matches, both boxes
 * keep their values and the dialog stays open. Annulla closes the dialog as rejected and writes
 * nothing.
 */
#include "RegisterFixture.h"

#include "register/TfrmCalendario.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The calendar on its own, owned by the register: how it opens, what "Importa" writes where, "Annulla".
class TestCalendario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnTodayAsDesigned();
    void importa_data();
    void importa();
    void annullaWritesNothing();

private:
    QCalendarWidget* calendar() const;
    QPushButton* button(const char* name) const;

    std::unique_ptr<RegisterFixture> m_f;
    std::unique_ptr<TfrmCalendario> m_calendario;
};

void TestCalendario::init()
{
    m_f = std::make_unique<RegisterFixture>();
    m_calendario = std::make_unique<TfrmCalendario>(m_f->registro.get());
}

void TestCalendario::cleanup()
{
    // The dialog goes first because its parent, the register, is destroyed with the fixture.
    m_calendario.reset();
    m_f.reset();
}

QCalendarWidget* TestCalendario::calendar() const
{
    return m_calendario->findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"));
}

QPushButton* TestCalendario::button(const char* name) const
{
    return m_calendario->findChild<QPushButton*>(QLatin1String(name));
}

void TestCalendario::opensOnTodayAsDesigned()
{
    // An entry date different from the clock's day shows that the calendar opens on the seam's
    // today, 5 March 2024, and not on the date in the box.
    m_f->box(Campo::DataEnt)->setText(QStringLiteral("01/01/2023"));
    m_calendario->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_calendario.get()));

    QCOMPARE(m_calendario->objectName(), QStringLiteral("frmCalendario"));
    QCOMPARE(m_calendario->windowTitle(), QStringLiteral(" Importazione data"));
    QCOMPARE(calendar()->selectedDate(), QDate(2024, 3, 5));
    QCOMPARE(m_calendario->findChild<QLabel*>(QStringLiteral("lblCampo001"))->text(),
             QStringLiteral("Importare una data:"));
    QVERIFY(!m_calendario->lblMemory()->isVisible());
    QCOMPARE(button("btnImportaData")->text(), QStringLiteral("Importa"));
    QCOMPARE(button("btnAnnulla")->text(), QStringLiteral("Annulla"));
    for (const char* name : {"btnImportaData", "btnAnnulla"}) {
        QVERIFY(!button(name)->isDefault());
        QVERIFY(!button(name)->autoDefault());
        QCOMPARE(button(name)->cursor().shape(), Qt::PointingHandCursor);
    }
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(m_calendario->minimumSize(), m_calendario->maximumSize());
}

void TestCalendario::importa_data()
{
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("dataEnt");
    QTest::addColumn<QString>("dataUsc");
    QTest::addColumn<bool>("closed");

    // The fixture's register already shows the clock's day, 05/03/2024, in the entry box and
    // nothing in the exit box, so rows that import nothing expect those values.
    const QString unchangedEnt = QStringLiteral("05/03/2024");
    const QString chosen = QStringLiteral("01/02/2024");
    QTest::newRow("dataent") << QStringLiteral("dataent") << chosen << QString() << true;
    QTest::newRow("datausc") << QStringLiteral("datausc") << unchangedEnt << chosen << true;
    // A trailing blank or capital letters do not match, so only the exact lowercase names dataent
    // and datausc lead to an import.
    QTest::newRow("memory with a blank") << QStringLiteral("datausc ") << unchangedEnt << QString() << false;
    QTest::newRow("memory in capitals") << QStringLiteral("DATAENT") << unchangedEnt << QString() << false;
    QTest::newRow("no memory") << QString() << unchangedEnt << QString() << false;
}

void TestCalendario::importa()
{
    QFETCH(QString, memory);
    QFETCH(QString, dataEnt);
    QFETCH(QString, dataUsc);
    QFETCH(bool, closed);

    m_calendario->lblMemory()->setText(memory);
    m_calendario->show();
    calendar()->setSelectedDate(QDate(2024, 2, 1));
    QTest::mouseClick(button("btnImportaData"), Qt::LeftButton);

    QCOMPARE(m_f->text(Campo::DataEnt), dataEnt);
    QCOMPARE(m_f->text(Campo::DataUsc), dataUsc);
    QCOMPARE(m_calendario->isVisible(), !closed);
    if (closed)
        QCOMPARE(m_calendario->result(), int(QDialog::Accepted));
}

void TestCalendario::annullaWritesNothing()
{
    // The exit box is filled beforehand so that the test can see it is left unchanged after
    // cancelling.
    m_f->box(Campo::DataUsc)->setText(QStringLiteral("06/03/2024"));
    m_calendario->lblMemory()->setText(QStringLiteral("datausc"));
    m_calendario->show();
    calendar()->setSelectedDate(QDate(2024, 2, 1));
    QTest::mouseClick(button("btnAnnulla"), Qt::LeftButton);

    QVERIFY(!m_calendario->isVisible());
    QCOMPARE(m_calendario->result(), int(QDialog::Rejected));
    QCOMPARE(m_f->text(Campo::DataEnt), QStringLiteral("05/03/2024"));
    QCOMPARE(m_f->text(Campo::DataUsc), QStringLiteral("06/03/2024"));
}

QTEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
