/*
 * Checks, through Qt's accessibility interfaces, what each window shown by EveryWindow exposes.
 * Most slots take their rows from EveryWindow::addRows(), fetch a window name, show that window
 * with m_windows and walk its children. The last slot has its own table of window, picture and
 * expected words. init builds a new EveryWindow before every row and cleanup destroys it after, so
 * no window state carries over from one row to the next.
 */
#include "app/ClickableImage.h"
#include "tests/support/EveryWindow.h"

#include <QAccessible>
#include <QDialog>
#include <QSignalSpy>
#include <QSvgWidget>
#include <QTest>

// What a screen reader finds in every window: the window as a frame or a dialog named by its caption,
// every control that takes the focus named, the command pictures as buttons it can press, and the words
// of the pictures that give instructions.
class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theWindowIsAFrameOrADialog_data() { EveryWindow::addRows(); }
    void theWindowIsAFrameOrADialog();
    void everyFocusableControlIsNamed_data() { EveryWindow::addRows(); }
    void everyFocusableControlIsNamed();
    void commandPicturesAreButtonsToPress_data() { EveryWindow::addRows(); }
    void commandPicturesAreButtonsToPress();
    void instructionPicturesHoldTheirWords_data();
    void instructionPicturesHoldTheirWords();

private:
    std::unique_ptr<EveryWindow> m_windows;
};

void TestAccessibility::init()
{
    m_windows = std::make_unique<EveryWindow>();
}

void TestAccessibility::cleanup()
{
    m_windows.reset();
}

void TestAccessibility::theWindowIsAFrameOrADialog()
{
    QFETCH(QString, window);
    QWidget* shown = m_windows->show(window);
    const QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(shown);
    // A window derived from QDialog must report the Dialog role and any other must report Window;
    // its name must equal the caption EveryWindow gives for it.
    QCOMPARE(frame->role(), qobject_cast<QDialog*>(shown) ? QAccessible::Dialog : QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), EveryWindow::caption(window));
}

// Hidden panels included: each is shown in its turn.
void TestAccessibility::everyFocusableControlIsNamed()
{
    QFETCH(QString, window);
    const QWidget* shown = m_windows->show(window);
    QStringList anonymous;
    for (QWidget* control : shown->findChildren<QWidget*>()) {
        // Controls not reached by Tab are skipped. So are controls with a focus proxy, because
        // focus passes to the proxy, which gets its own check when it is among the children.
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        // A name made only of blanks counts as missing; the failure message lists each such
        // control by object name and class.
        if (QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).trimmed().isEmpty())
            anonymous.append(control->objectName() + QLatin1Char(' ') +
                             QLatin1String(control->metaObject()->className()));
    }
    QVERIFY2(anonymous.isEmpty(), qPrintable(anonymous.join(QStringLiteral(", "))));
}

void TestAccessibility::commandPicturesAreButtonsToPress()
{
    QFETCH(QString, window);
    const QWidget* shown = m_windows->show(window);
    for (ClickableImage* image : shown->findChildren<ClickableImage*>()) {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(image);
        // A picture that is not a command must stay a plain graphic.
        if (!image->isCommand()) {
            QCOMPARE(picture->role(), QAccessible::Graphic);
            continue;
        }
        QVERIFY2(picture->role() == QAccessible::Button, qPrintable(image->objectName()));
        QVERIFY2(!picture->text(QAccessible::Name).isEmpty(), qPrintable(image->objectName()));
        // Connections to clicked are cut first, so the press below only counts the signal and runs
        // none of the slots connected to it.
        QObject::disconnect(image, &ClickableImage::clicked, nullptr, nullptr);
        QSignalSpy pressed(image, &ClickableImage::clicked);
        // The press action must be offered and, when performed through the accessibility
        // interface, must emit clicked exactly once.
        QVERIFY(picture->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY2(pressed.count() == 1, qPrintable(image->objectName()));
        // When the picture has a shortcut, its key binding must be reported in the platform's
        // native text.
        if (!image->shortcut().isEmpty())
            QCOMPARE(picture->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                     QStringList{image->shortcut().toString(QKeySequence::NativeText)});
    }
}

void TestAccessibility::instructionPicturesHoldTheirWords_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("words");
    // Each row gives a window, the object name of an SVG picture in it, and a piece of text that
    // the picture's Description must contain, not its whole text.
    QTest::newRow("login") << QStringLiteral("frmPassword") << QStringLiteral("imgLogo")
                           << QStringLiteral("Per il primo accesso usa la password cancellopronto");
    QTest::newRow("change password") << QStringLiteral("frmCambiaPassword") << QStringLiteral("imgLogo")
                                     << QStringLiteral("Compila i campi sottostanti e premi OK.");
    QTest::newRow("day list") << QStringLiteral("frmEntratiOggi") << QStringLiteral("icoIstruzioni01")
                              << QStringLiteral("contenute nella scheda da trovare e premi Trova.");
    QTest::newRow("search") << QStringLiteral("frmTrovaVisite") << QStringLiteral("imgSpiega")
                            << QStringLiteral("nei campi prescelti e premi Cerca");
    QTest::newRow("print") << QStringLiteral("frmStampaVisita") << QStringLiteral("imgLogo01")
                           << QStringLiteral("Premere Stampa per avviare la stampa oppure Annulla");
}

void TestAccessibility::instructionPicturesHoldTheirWords()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QString, words);
    auto* image = m_windows->show(window)->findChild<QSvgWidget*>(picture);
    QVERIFY(image);
    const QAccessibleInterface* graphic = QAccessible::queryAccessibleInterface(image);
    // The picture stays a Graphic and its words reach a screen reader through Description; on
    // failure the whole description is printed.
    QCOMPARE(graphic->role(), QAccessible::Graphic);
    QVERIFY2(graphic->text(QAccessible::Description).contains(words),
             qPrintable(graphic->text(QAccessible::Description)));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
