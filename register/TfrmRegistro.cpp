/*
 * The register window for one year's visit cards. It keeps one line edit per Campo in m_boxes,
 * shows a card read from the year archive named in lblFile, and saves the boxes back as a card.
 * The position label is the shared state that decides what a save does. When it is empty the
 * screen holds a new card, which is appended. When it holds a number the card came from that
 * position, and a save overwrites it there. m_shownCard remembers the card as it was called up, so
 * that an overwrite can tell when another station changed it. Every archive access goes through
 * onArchive, which opens the archive, runs one action, closes it and reports any error or notice.
 */
#include "register/TfrmRegistro.h"

#include "ui_TfrmRegistro.h"

#include "app/DailyBackups.h"
#include "app/FocusHighlight.h"
#include "app/Looks.h"
#include "app/TfrmGuida.h"
#include "app/WindowChain.h"
#include "archive/AccessErrorText.h"
#include "archive/CodePageValidator.h"
#include "archive/DateText.h"
#include "archive/FormatSettings.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/TfrmElencoGiorno.h"
#include "lists/TfrmTrovaVisite.h"
#include "output/TfrmExpVisite.h"
#include "output/TfrmStampaVisita.h"
#include "register/RegistroHelpTopic.h"
#include "register/RegistroShortcuts.h"
#include "register/ReturningVehicle.h"
#include "register/TfrmCalendario.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>
#include <QSvgRenderer>

#include <tuple>
#include <utility>

namespace {

// Paragraph separator placed between the sentences of the longer messages below.
const QString kBreak = QStringLiteral("\n\r\n\r");

const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kChangedElsewhere =
    QStringLiteral("Attenzione: la scheda corrente è stata modificata da un'altra postazione dopo essere stata "
                   "richiamata. Le modifiche apportate non sono state salvate.") +
    kBreak +
    QStringLiteral("Per vedere le modifiche dell'altra postazione è necessario richiamare di nuovo la scheda prima "
                   "di salvarla.");

// Warning for a required field left blank. For example, missingText("la targa del veicolo") ends
// with "...indicare la targa del veicolo.".
QString missingText(const QString& what)
{
    return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") + what + QLatin1Char('.');
}

// which is "ingresso" or "uscita" and follows "d'". date is the trimmed text as the operator typed
// it.
QString invalidDateText(const QString& which, const QString& date)
{
    return QStringLiteral("Attenzione: la data d'") + which + QLatin1Char(' ') + date + QStringLiteral(" non esiste.") +
           kBreak +
           QStringLiteral("Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.");
}

// firstSaveProblem swaps given and missing between the two half-filled exit cases.
QString halfExitText(const QString& given, const QString& missing)
{
    return QStringLiteral("Attenzione: è stata indicata ") + given + QStringLiteral(" d'uscita ma non ") + missing +
           QLatin1Char('.') + kBreak +
           QStringLiteral("Per poter salvare la scheda è necessario o compilare o lasciare in bianco entrambi i campi "
                          "di testo.");
}

const QString kDateBoxHint =
    QStringLiteral("Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.");

// Where Enter moves the focus; the two date boxes handle their keys themselves.
constexpr std::pair<Campo, Campo> kEnterChain[] = {
    {Campo::OraEnt, Campo::OperatoreEnt}, {Campo::OperatoreEnt, Campo::Veicolo}, {Campo::Veicolo, Campo::Targa},
    {Campo::Targa, Campo::Conduttore},    {Campo::Conduttore, Campo::Persone},   {Campo::Persone, Campo::Merce},
    {Campo::Merce, Campo::Foglio},        {Campo::Foglio, Campo::Tessere},       {Campo::Tessere, Campo::Luogo},
    {Campo::Luogo, Campo::TelCel},        {Campo::TelCel, Campo::Note},          {Campo::Note, Campo::DataUsc},
    {Campo::OraUsc, Campo::OperatoreUsc}, {Campo::OperatoreUsc, Campo::DataEnt},
};

// Accepts both the main Return key and the keypad Enter key.
bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Keys that belong to moving between the boxes or that only modify another key: they do not ask
// for the calendar.
bool leavesDateBoxAlone(int key)
{
    // Every key not listed here, Enter and the arrows included, makes dateBoxKeyDown open the
    // calendar.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

// Letters a-z become capitals; every other character, accented letters included, stays as it is.
QString withCapitals(QString text)
{
    // Compares UTF-16 code units, so only the ASCII range shifts. For example, "ab1è" becomes
    // "AB1è".
    for (QChar& character : text) {
        if (character >= QLatin1Char('a') && character <= QLatin1Char('z'))
            character = QChar(character.unicode() - 'a' + 'A');
    }
    return text;
}

// Counts the leading characters with code 32 or below, meaning the space and control characters.
// For example, "  ab" gives 2. txtTargaTyping uses the count to shift the cursor.
qsizetype leadingBlanks(const QString& text)
{
    qsizetype count = 0;
    while (count < text.size() && text[count].unicode() <= 32)
        ++count;
    return count;
}

// A section title: a band in the register's blues with the section's picture on a white disc and its word.
QPixmap sectionBanner(const QSize& size, qreal pixelRatio, const QString& picture, const QString& word)
{
    // The backing pixmap is sized in device pixels. The ratio lets the painting below use logical
    // coordinates. At ratio 2, a 300x40 banner has a 600x80 backing.
    QPixmap banner(size * pixelRatio);
    banner.setDevicePixelRatio(pixelRatio);
    banner.fill(Qt::transparent);
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);

    // The half-pixel inset puts the 1 px outline on pixel centres, so it is drawn sharp and not
    // cut at the edges.
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient band(area.topLeft(), area.topRight());
    band.setColorAt(0, Palette::kBlue);
    band.setColorAt(0.55, Palette::kSteelBlue);
    band.setColorAt(1, Palette::kPaleBlue);
    painter.setPen(QPen(Palette::kBlue.darker(130), 1));
    painter.setBrush(band);
    painter.drawRoundedRect(area, 7, 7);

    // The disc leaves 3 px above and below and starts 4 px from the left. At height 40 its side is
    // 34, and the picture is drawn 4 px inside it.
    const qreal side = size.height() - 6;
    const QRectF disc(4, 3, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::kWhite);
    painter.drawEllipse(disc);
    QSvgRenderer(picture).render(&painter, disc.adjusted(4, 4, -4, -4));

    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // The word is 56% of the band height. At height 40, qRound(22.4) gives 22 px.
    font.setPixelSize(qRound(size.height() * 0.56));
    painter.setFont(font);
    painter.setPen(Palette::kWhite);
    // The text starts 12 px right of the disc. With side 34 the disc ends at x 38, so the text
    // starts at 50.
    painter.drawText(QRectF(disc.right() + 12, 0, size.width() - disc.right() - 12, size.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, word);
    return banner;
}

} // namespace

// The form needs a line edit named "txt" plus campoName and a label named "lbl" plus campoName for
// each Campo. m_boxes is filled first because FormCreate and the other steps reach the boxes
// through box().
TfrmRegistro::TfrmRegistro(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmRegistro>())
{
    ui->setupUi(this);
    const QFont boxFont(QStringLiteral("Verdana"), 12, QFont::Bold);
    for (Campo campo : allCampi()) {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("txt") + campoName(campo));
        Q_ASSERT(edit);
        m_boxes[static_cast<std::size_t>(campo)] = edit;
        edit->setFont(boxFont);
        edit->installEventFilter(this);
        FocusHighlight::attach(edit);
        findChild<QLabel*>(QStringLiteral("lbl") + campoName(campo))->setBuddy(edit);
    }
    nameControls();
    setWindowState(Qt::WindowMaximized);
    setGradientBackground(this, Palette::kBlue, Palette::kWhite);
    paintTitles();
    addHints();
    connectEvents();
    FormCreate();
}

TfrmRegistro::~TfrmRegistro() = default;

// Indexed by the enum value. Every slot is set in the constructor, so the result is never empty
// after construction.
QLineEdit* TfrmRegistro::box(Campo campo) const
{
    return m_boxes[static_cast<std::size_t>(campo)];
}

QLabel* TfrmRegistro::lblFile() const
{
    return ui->lblFile;
}

QLabel* TfrmRegistro::lblPosizione() const
{
    return ui->lblPosizione;
}

// The position and the card go into m_shownCard so that a later save can compare against what was
// called up.
void TfrmRegistro::showCard(const TVisita& card, qint64 position)
{
    for (Campo campo : allCampi()) {
        box(campo)->setText(card.campo(campo));
        // A long field shows its beginning.
        box(campo)->setCursorPosition(0);
    }
    ui->lblPosizione->setText(QString::number(position));
    m_shownCard.calledUp(position, card);
}

// Slot for the lists' cardChosen. It opens the archive on its own, so errors are reported the
// usual way.
void TfrmRegistro::callUp(qint64 position)
{
    onArchive([this, position](YearArchive& archive) {
        showRecord(archive, position);
        return QString();
    });
}

// Names for a screen reader where the eye has a picture alone, or the entry and the exit sections share
// their captions. The arrows are named by what their keys do (connectEvents).
void TfrmRegistro::nameControls()
{
    const std::pair<QWidget*, const char*> names[] = {
        {ui->txtDataEnt, "Data d'ingresso"},
        {ui->txtOraEnt, "Ora d'ingresso"},
        {ui->txtOperatoreEnt, "Ingresso registrato da"},
        {ui->txtDataUsc, "Data d'uscita"},
        {ui->txtOraUsc, "Ora d'uscita"},
        {ui->txtOperatoreUsc, "Uscita registrata da"},
        {ui->impDataEnt, "Inserisci data corrente d'ingresso"},
        {ui->impOraEnt, "Inserisci ora corrente d'ingresso"},
        {ui->impDataUsc, "Inserisci data corrente d'uscita"},
        {ui->impOraUscita, "Inserisci ora corrente d'uscita"},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
}

void TfrmRegistro::paintTitles()
{
    const std::tuple<QLabel*, const char*, QString> titles[] = {
        {ui->titIngresso, ":/register/ingresso.svg", QStringLiteral("Ingresso")},
        {ui->titVeicolo, ":/register/veicolo.svg", QStringLiteral("Veicolo")},
        {ui->titUscita, ":/register/uscita.svg", QStringLiteral("Uscita")},
    };
    for (const auto& [title, picture, word] : titles) {
        // The banner takes its size from the label's maximumSize, so the form must give each title
        // label a real maximum size.
        title->setPixmap(sectionBanner(title->maximumSize(), devicePixelRatioF(), QLatin1String(picture), word));
        title->setAccessibleName(word);
    }
}

void TfrmRegistro::addHints()
{
    const std::pair<QWidget*, QString> hints[] = {
        {ui->cmdPrimo, QStringLiteral("Visualizza la prima scheda in archivio.")},
        {ui->cmdIndietro, QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {ui->cmdAvanti, QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {ui->cmdUltimo, QStringLiteral("Visualizza l'ultima scheda in archivio.")},
        {ui->cmdNuovo, QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
        {ui->cmdSalva, QStringLiteral("Salva la scheda corrente in archivio.")},
        {ui->cmdTrova, QStringLiteral("Trova una scheda in archivio.")},
        {ui->cmdStampa, QStringLiteral("Stampa la scheda corrente.")},
        {ui->cmdNonUsciti, QStringLiteral("Visualizza l'elenco dei veicoli non ancora usciti.")},
        {ui->cmdEntratiOggi, QStringLiteral("Visualizza l'elenco dei veicoli entrati oggi.")},
        {ui->cmdUscitiOggi, QStringLiteral("Visualizza l'elenco dei veicoli usciti oggi.")},
        {ui->cmdExcel, QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
        {ui->cmdGuida, QStringLiteral("Visualizza la guida in linea.")},
        {ui->cmdEsci, QStringLiteral("Esci da questa schermata di lavoro.")},
        {ui->impDataEnt, QStringLiteral("Inserisci data corrente.")},
        {ui->impOraEnt, QStringLiteral("Inserisci ora corrente.")},
        {ui->impDataUsc, QStringLiteral("Inserisci data corrente.")},
        {ui->impOraUscita, QStringLiteral("Inserisci ora corrente.")},
        {ui->txtDataEnt, kDateBoxHint},
        {ui->txtDataUsc, kDateBoxHint},
    };
    for (const auto& [control, hint] : hints)
        ui->panInfo->addHint(control, hint);

    // These background surfaces are handed to panInfo's clearOver, next to the hinted controls
    // above.
    QWidget* const backgrounds[] = {this,
                                    ui->shpContainer,
                                    ui->shpSfondoCampi,
                                    ui->shpRecord,
                                    ui->bkgSfondo01,
                                    ui->bkgSfondo02,
                                    ui->bkgSfondo03,
                                    ui->bkgSfondo04,
                                    ui->bkgSfondo05,
                                    ui->bkgSfondo06,
                                    ui->bkgSfondo07,
                                    ui->shpPulsanti01,
                                    ui->shpPulsanti02,
                                    ui->shpPulsanti03,
                                    ui->shpPulsanti04};
    for (QWidget* background : backgrounds)
        ui->panInfo->clearOver(background);
}

void TfrmRegistro::connectEvents()
{
    // textEdited fires only for the user's edits and not for setText. The setText inside
    // txtTargaTyping therefore does not call it again.
    connect(ui->txtTarga, &QLineEdit::textEdited, this, &TfrmRegistro::txtTargaTyping);
    connect(ui->impDataEnt, &ClickableImage::clicked, this, [this] { impDataClick(ui->txtDataEnt); });
    connect(ui->impOraEnt, &ClickableImage::clicked, this, [this] { impOraClick(ui->txtOraEnt); });
    connect(ui->impDataUsc, &ClickableImage::clicked, this, [this] { impDataClick(ui->txtDataUsc); });
    connect(ui->impOraUscita, &ClickableImage::clicked, this, [this] { impOraClick(ui->txtOraUsc); });
    // Pointers to member handlers, connected in one loop below.
    const std::pair<ClickableImage*, void (TfrmRegistro::*)()> commands[] = {
        {ui->cmdPrimo, &TfrmRegistro::cmdPrimoClick},
        {ui->cmdIndietro, &TfrmRegistro::cmdIndietroClick},
        {ui->cmdAvanti, &TfrmRegistro::cmdAvantiClick},
        {ui->cmdUltimo, &TfrmRegistro::cmdUltimoClick},
        {ui->cmdNuovo, &TfrmRegistro::cmdNuovoClick},
        {ui->cmdSalva, &TfrmRegistro::cmdSalvaClick},
        {ui->cmdTrova, &TfrmRegistro::cmdTrovaClick},
        {ui->cmdStampa, &TfrmRegistro::cmdStampaClick},
        {ui->cmdNonUsciti, &TfrmRegistro::cmdNonUscitiClick},
        {ui->cmdEntratiOggi, &TfrmRegistro::cmdEntratiOggiClick},
        {ui->cmdUscitiOggi, &TfrmRegistro::cmdUscitiOggiClick},
        {ui->cmdExcel, &TfrmRegistro::cmdExcelClick},
        {ui->cmdGuida, &TfrmRegistro::cmdGuidaClick},
        {ui->cmdEsci, &TfrmRegistro::cmdEsciClick},
    };
    for (const auto& [command, handler] : commands)
        connect(command, &ClickableImage::clicked, this, handler);
    // Shortcut targets are looked up by object name. A button with no caption gets the shortcut's
    // action as its accessible name.
    for (const RegistroShortcut& shortcut : registroShortcuts()) {
        auto* command = findChild<ClickableImage*>(shortcut.command);
        command->setShortcut(shortcut.keys);
        if (command->caption().isEmpty())
            command->setAccessibleName(shortcut.action);
    }
}

void TfrmRegistro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

// FormClose always runs first, and the close is always accepted.
void TfrmRegistro::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TfrmRegistro::eventFilter(QObject* watched, QEvent* event)
{
    // The register's keys win over an edit box's own (Ctrl+Home, Ctrl+End).
    if (event->type() == QEvent::ShortcutOverride)
        return isRegistroShortcut(QKeySequence(static_cast<const QKeyEvent*>(event)->keyCombination()));
    // The date boxes are checked before the loop. They are also Campi, and without this order they
    // would get the Enter chain instead of the calendar.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (watched == ui->txtDataEnt)
            return txtDataEntKeyDown(key);
        if (watched == ui->txtDataUsc)
            return txtDataUscKeyDown(key);
        for (Campo campo : allCampi()) {
            if (watched == box(campo))
                return txtKeyDown(campo, key);
        }
    }
    // Events other than key presses on the boxes go on as usual.
    return QWidget::eventFilter(watched, event);
}

void TfrmRegistro::FormCreate()
{
    applyFormatSettings();
    // One validator is shared by all boxes and owned by the form through its parent. The maximum
    // length comes from each field's capacity, so typed text fits the stored field.
    const auto* storable = new CodePageValidator(this);
    for (Campo campo : allCampi()) {
        box(campo)->setMaxLength(fieldLayout(campo).capacity);
        box(campo)->setValidator(storable);
    }
    // Created here, started in FormShow with the archive name and stopped in FormClose.
    m_returningVehicle = new ReturningVehicle(this, ui->panInfo);
}

void TfrmRegistro::FormShow()
{
    // Each time the window is shown it starts on a blank card stamped with the current date and
    // time.
    startNewCard();
    m_returningVehicle->start(ui->lblFile->text());
}

// Returns true only when Enter moved the focus. Any other key, or a Campo that is not in
// kEnterChain, goes on to the edit box.
bool TfrmRegistro::txtKeyDown(Campo campo, const QKeyEvent* event)
{
    if (!isEnter(event))
        return false;
    // The chain ends at DataUsc and restarts at OraUsc. The date boxes never reach here because
    // eventFilter hands their keys to dateBoxKeyDown.
    for (const auto& [from, to] : kEnterChain) {
        if (from == campo) {
            box(to)->setFocus();
            return true;
        }
    }
    return false;
}

bool TfrmRegistro::txtDataEntKeyDown(const QKeyEvent* event)
{
    // The memory text reaches the calendar through its lblMemory.
    return dateBoxKeyDown(ui->txtDataEnt, QStringLiteral("dataent"), event);
}

bool TfrmRegistro::txtDataUscKeyDown(const QKeyEvent* event)
{
    return dateBoxKeyDown(ui->txtDataUsc, QStringLiteral("datausc"), event);
}

// Keeps the plate in capitals while the operator types, and keeps the cursor where it was. For
// example, "ab1" with the cursor at 3 becomes "AB1" with the cursor still at 3.
void TfrmRegistro::txtTargaTyping()
{
    QLineEdit* targa = ui->txtTarga;
    const QString typed = targa->text();
    const QString plate = withCapitals(trimText(typed));
    // Returning when nothing changed avoids resetting the text and the cursor on each keystroke.
    if (plate == typed)
        return;
    // The cursor moves left by the number of blanks dropped at the front. qBound keeps it inside
    // the new text when blanks are cut at the end.
    const qsizetype cursor = targa->cursorPosition() - leadingBlanks(typed);
    targa->setText(plate);
    targa->setCursorPosition(static_cast<int>(qBound<qsizetype>(0, cursor, plate.size())));
}

void TfrmRegistro::impDataClick(QLineEdit* target)
{
    // The date comes from seam().now(), the same clock startNewCard uses.
    target->setText(dateText(seam().now().date()));
}

void TfrmRegistro::impOraClick(QLineEdit* target)
{
    target->setText(timeText(seam().now().time()));
}

void TfrmRegistro::cmdPrimoClick()
{
    // Positions are 1-based: the first card is 1 and the last is recordCount().
    onArchive([this](YearArchive& archive) {
        if (archive.recordCount() == 0)
            return kEmptyArchive;
        showRecord(archive, 1);
        return QString();
    });
}

void TfrmRegistro::cmdIndietroClick()
{
    onArchive([this](YearArchive& archive) {
        // On the first card nothing happens, even before the archive count is checked. A new card,
        // with no position, goes to card 1.
        const std::optional<qint64> position = shownPosition();
        if (position == 1)
            return QString();
        if (archive.recordCount() == 0)
            return kEmptyArchive;
        showRecord(archive, position ? *position - 1 : 1);
        return QString();
    });
}

void TfrmRegistro::cmdAvantiClick()
{
    onArchive([this](YearArchive& archive) {
        // A new card counts as 0, so the next card is 1. On the last card nothing happens.
        const qint64 position = shownPosition().value_or(0);
        const qint64 count = archive.recordCount();
        if (count == 0) {
            // Clearing the position makes the screen count as a new card, so the next save
            // appends.
            ui->lblPosizione->clear();
            return kEmptyArchive;
        }
        if (position < count)
            showRecord(archive, position + 1);
        return QString();
    });
}

void TfrmRegistro::cmdUltimoClick()
{
    onArchive([this](YearArchive& archive) {
        const qint64 count = archive.recordCount();
        if (count == 0)
            return kEmptyArchive;
        showRecord(archive, count);
        return QString();
    });
}

void TfrmRegistro::cmdNuovoClick()
{
    startNewCard();
}

void TfrmRegistro::cmdSalvaClick()
{
    // Checked before the archive is opened. The focus goes to the field the problem names.
    if (const std::optional<SaveProblem> problem = firstSaveProblem()) {
        seam().message(problem->kind, problem->message);
        box(problem->focus)->setFocus();
        return;
    }
    // The flag is carried out of the lambda so this message appears after onArchive has finished.
    // In that case the lambda returns no notice.
    bool changedElsewhere = false;
    onArchive([this, &changedElsewhere](YearArchive& archive) {
        const TVisita card = cardOnScreen();
        // With a position the card is overwritten in place. Without one it is appended, and the
        // label takes the new position, so the next save overwrites it.
        if (const std::optional<qint64> position = shownPosition()) {
            // The card on screen stays as it is: what the operator typed is not lost either.
            changedElsewhere = !m_shownCard.overwrite(archive, *position, card);
            if (changedElsewhere)
                return QString();
            ui->lblPosizione->setText(QString::number(*position));
            m_returningVehicle->cardSaved(card, *position);
            return kOverwritten;
        }
        const qint64 position = m_shownCard.append(archive, card);
        ui->lblPosizione->setText(QString::number(position));
        m_returningVehicle->cardSaved(card, position);
        return kAppended;
    });
    if (changedElsewhere)
        seam().message(Seam::MessageKind::Plain, kChangedElsewhere);
}

void TfrmRegistro::cmdTrovaClick()
{
    // The dialog receives "registro" through its lblMemory.
    TfrmTrovaVisite dialog(this, shownArchive());
    dialog.lblMemory()->setText(QStringLiteral("registro"));
    showList(dialog);
}

void TfrmRegistro::cmdStampaClick()
{
    TfrmStampaVisita dialog(this);
    dialog.exec();
}

void TfrmRegistro::cmdNonUscitiClick()
{
    TfrmNonUsciti dialog(this, shownArchive());
    showList(dialog);
}

void TfrmRegistro::cmdEntratiOggiClick()
{
    TfrmEntratiOggi dialog(this, shownArchive());
    showList(dialog);
}

void TfrmRegistro::cmdUscitiOggiClick()
{
    TfrmUscitiOggi dialog(this, shownArchive());
    showList(dialog);
}

void TfrmRegistro::cmdExcelClick()
{
    // The export receives the raw label text, while the lists receive the trimmed shownArchive().
    TfrmExpVisite dialog(this, ui->lblFile->text());
    dialog.exec();
}

void TfrmRegistro::cmdGuidaClick()
{
    TfrmGuida::showTopic(this, registroHelpTopic());
}

void TfrmRegistro::cmdEsciClick()
{
    close();
}

void TfrmRegistro::FormClose()
{
    m_returningVehicle->stop();
    // Leaving the register moves the window chain to Place::Avvio.
    chain().moveTo(this, Place::Avvio);
}

// Clearing the position label is what makes the following save append.
void TfrmRegistro::startNewCard()
{
    const QDateTime now = seam().now();
    for (Campo campo : allCampi())
        box(campo)->clear();
    ui->txtDataEnt->setText(dateText(now.date()));
    ui->txtOraEnt->setText(timeText(now.time()));
    ui->lblPosizione->clear();
    ui->txtOperatoreEnt->setFocus();
}

QString TfrmRegistro::shownArchive() const
{
    return trimText(ui->lblFile->text());
}

// A list hands back the card chosen in it, which comes up here.
void TfrmRegistro::showList(TfrmElenco& list)
{
    // The connection lives only as long as the dialog on the caller's stack.
    connect(&list, &TfrmElenco::cardChosen, this, &TfrmRegistro::callUp);
    list.exec();
}

bool TfrmRegistro::dateBoxKeyDown(QLineEdit* dateBox, const QString& memory, const QKeyEvent* event)
{
    // Backspace and Delete clear the whole date. Apart from Tab and the modifier keys, every other
    // key opens the calendar, so a date is never typed directly.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        dateBox->clear();
        return true;
    }
    if (leavesDateBoxAlone(event->key()))
        return false;
    openCalendar(memory);
    return true;
}

void TfrmRegistro::openCalendar(const QString& memory)
{
    TfrmCalendario calendario(this);
    calendario.lblMemory()->setText(memory);
    calendario.exec();
}

// The checks run in a fixed order, and only the first failure is reported. With both the entry
// date and the plate blank, the message asks for the entry date. The exit date and time are
// optional but must be given together. Missing fields raise a Warning, and invalid or half-filled
// ones raise a Plain message.
std::optional<TfrmRegistro::SaveProblem> TfrmRegistro::firstSaveProblem() const
{
    using Kind = Seam::MessageKind;
    const QString dataEnt = trimText(ui->txtDataEnt->text());
    const QString dataUsc = trimText(ui->txtDataUsc->text());
    const QString oraUsc = trimText(ui->txtOraUsc->text());
    if (dataEnt.isEmpty())
        return SaveProblem{Kind::Warning, missingText(QStringLiteral("la data d'ingresso")), Campo::DataEnt};
    // DataValida gets the untrimmed text, while the message shows the trimmed date.
    if (!DataValida(ui->txtDataEnt->text()))
        return SaveProblem{Kind::Plain, invalidDateText(QStringLiteral("ingresso"), dataEnt), Campo::DataEnt};
    if (trimText(ui->txtOraEnt->text()).isEmpty())
        return SaveProblem{Kind::Warning, missingText(QStringLiteral("l'ora d'ingresso")), Campo::OraEnt};
    if (trimText(ui->txtVeicolo->text()).isEmpty())
        return SaveProblem{Kind::Warning, missingText(QStringLiteral("la marca e il modello del veicolo")),
                           Campo::Veicolo};
    if (trimText(ui->txtTarga->text()).isEmpty())
        return SaveProblem{Kind::Warning, missingText(QStringLiteral("la targa del veicolo")), Campo::Targa};
    if (!dataUsc.isEmpty() && !DataValida(ui->txtDataUsc->text()))
        return SaveProblem{Kind::Plain, invalidDateText(QStringLiteral("uscita"), dataUsc), Campo::DataUsc};
    if (dataUsc.isEmpty() && !oraUsc.isEmpty())
        return SaveProblem{Kind::Plain, halfExitText(QStringLiteral("l'ora"), QStringLiteral("la data")),
                           Campo::DataUsc};
    if (!dataUsc.isEmpty() && oraUsc.isEmpty())
        return SaveProblem{Kind::Plain, halfExitText(QStringLiteral("la data"), QStringLiteral("l'ora")),
                           Campo::DataUsc};
    return std::nullopt;
}

// The raw text of each box is copied, blanks included.
TVisita TfrmRegistro::cardOnScreen() const
{
    TVisita card;
    for (Campo campo : allCampi())
        card.setCampo(campo, box(campo)->text());
    return card;
}

// An empty label means a new card. Text that is not a number throws ArchiveError, which onArchive
// reports as an archive access error.
std::optional<qint64> TfrmRegistro::shownPosition() const
{
    const QString text = trimText(ui->lblPosizione->text());
    if (text.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const qint64 position = text.toLongLong(&isNumber);
    if (!isNumber)
        throw ArchiveError("record position is not a number: " + text.toStdString());
    return position;
}

void TfrmRegistro::showRecord(YearArchive& archive, qint64 position)
{
    showCard(archive.readAt(position), position);
}

// Opens the archive named in lblFile for each call. The action returns a notice, and an empty
// notice means none. On ArchiveError only the error message is shown: archiveOpened is skipped and
// no notice appears.
void TfrmRegistro::onArchive(const std::function<QString(YearArchive&)>& action)
{
    QString notice;
    try {
        YearArchive archive(ui->lblFile->text());
        notice = action(archive);
        archive.close();
    } catch (const ArchiveError&) {
        seam().message(Seam::MessageKind::Error, archiveAccessErrorText());
        return;
    }
    // After the action, so that its write does not wait for the copy.
    archiveOpened(ui->lblFile->text());
    // The notice is shown after archiveOpened.
    if (!notice.isEmpty())
        seam().message(Seam::MessageKind::Information, notice);
}
