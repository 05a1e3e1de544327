/*
 * Builds and runs the summary request form: a year box, a plate box and, for the start and the end
 * of an interval, a day box, a month box and a year label, all on a fixed 900 by 600 panel. The
 * form is the event filter of every input control and both buttons, and it sends key, key-release
 * and focus events to one handler per control. The four day and month boxes go through the
 * m_dateBoxes table, which pairs each box with the test its text must pass when the box is left
 * and with the next control of the Enter chain. On Visualizza riepilogo, checkRequest tests the
 * texts: a refusal shows a message and moves the focus, otherwise a modal TfrmRiepilogo is built
 * from the archive path, the plate and the two dates. Closing moves to the start hub through the
 * window chain.
 */
#include "summary/TfrmMenuRiepilogo.h"

#include "app/FocusHighlight.h"
#include "app/Looks.h"
#include "app/Seam.h"
#include "app/WindowChain.h"
#include "app/YearBox.h"
#include "archive/FormatSettings.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/ListLooks.h"
#include "summary/SummaryRequest.h"
#include "summary/TfrmRiepilogo.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QColor kCaptionBlue{0x1E, 0x3A, 0x5F};
const QColor kDarkCyan{0x00, 0x8B, 0x8B};

bool isEnter(const QKeyEvent* event)
{
    // Return is the main keyboard's key and Enter the keypad's, so both count.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QFont verdana(int pointSize)
{
    return QFont(QStringLiteral("Verdana"), pointSize, QFont::Bold);
}

// A caption in front of a control, which screen readers announce as the control's name.
QLabel* title(QWidget* parent, const QString& name, const QString& text, const QRect& area, QWidget* control)
{
    QLabel* caption = ListLooks::label(parent, name, text, area, 12, kCaptionBlue, true);
    caption->setBuddy(control);
    return caption;
}

// A day or month box: the list is fixed; the edit part only shows what is picked.
QComboBox* dateBox(QWidget* parent, const QString& name, const QStringList& items, int maxLength,
                   const QString& accessibleName, const QRect& area)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(area);
    box->setEditable(true);
    // With no insertion and no completer, a press of Enter never adds an item and a typed prefix
    // is never completed; txtDataKeyDown swallows typing in any case.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(items);
    box->setMaxVisibleItems(12);
    // The callers pass 2 for the day boxes and 9 for the month boxes.
    box->lineEdit()->setMaxLength(maxLength);
    box->setFont(verdana(12));
    box->lineEdit()->setFont(verdana(12));
    box->setAccessibleName(accessibleName);
    // The list that drops down is a control of its own for a screen reader.
    box->view()->setAccessibleName(accessibleName);
    return box;
}

// The hidden labels carry values between the steps of btnVisualizzaClick: the two checked dates
// and the archive path.
QLabel* hiddenLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

} // namespace

TfrmMenuRiepilogo::TfrmMenuRiepilogo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenuRiepilogo"));
    setWindowTitle(QStringLiteral(" Portivex - Riepilogo Accessi"));
    setWindowState(Qt::WindowMaximized);
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);

    auto* layout = new QGridLayout(this);
    // The grid cell centres the fixed-size panel in the maximized window.
    layout->addWidget(buildPanel(), 0, 0, Qt::AlignCenter);

    // This table can only be filled after buildPanel, which sets the box pointers; filled earlier,
    // it would hold null boxes. The Enter chain runs start day, start month, end day, end month,
    // then Visualizza.
    m_dateBoxes = {{
        {txtGiornoInizio, isDayText, txtMeseInizio},
        {txtMeseInizio, isMonthName, txtGiornoFine},
        {txtGiornoFine, isDayText, txtMeseFine},
        {txtMeseFine, isMonthName, btnVisualizza},
    }};
    // Each input control gets the focus highlight and this form as its event filter; the buttons
    // only get the filter, for Enter.
    for (QWidget* control : std::initializer_list<QWidget*>{txtAnno, txtTipologia, txtGiornoInizio, txtMeseInizio,
                                                            txtGiornoFine, txtMeseFine}) {
        FocusHighlight::attach(control);
        control->installEventFilter(this);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{btnVisualizza, btnEsci})
        control->installEventFilter(this);
    // The tab order follows the same path as the Enter chain, with the plate box between the year
    // and the start day.
    setTabOrder(txtAnno, txtTipologia);
    setTabOrder(txtTipologia, txtGiornoInizio);
    setTabOrder(txtGiornoInizio, txtMeseInizio);
    setTabOrder(txtMeseInizio, txtGiornoFine);
    setTabOrder(txtGiornoFine, txtMeseFine);
    setTabOrder(txtMeseFine, btnVisualizza);
    setTabOrder(btnVisualizza, btnEsci);

    // Pasted or dropped digits change the year as typed ones do.
    connect(txtAnno, &QLineEdit::textChanged, this, &TfrmMenuRiepilogo::txtAnnoKeyUp);
    // pressed comes before clicked, so the waiting notice is up before the checks and the building
    // of the summary start.
    connect(btnVisualizza, &QPushButton::pressed, this, &TfrmMenuRiepilogo::btnVisualizzaMouseDown);
    connect(btnVisualizza, &QPushButton::clicked, this, &TfrmMenuRiepilogo::btnVisualizzaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmMenuRiepilogo::btnEsciClick);
    // FormCreate runs last, once every widget exists.
    FormCreate();
}

QWidget* TfrmMenuRiepilogo::buildPanel()
{
    using namespace ListLooks;
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panRiepilogo"));
    panel->setFixedSize(900, 600);

    whiteShape(panel, QStringLiteral("shpTitolo"), QRect(0, 0, 900, 96));
    picture(panel, QStringLiteral("imgLogo"), QStringLiteral(":/app/artwork/avvio-riepilogo-icon.svg"),
            QRect(20, 14, 68, 68));
    label(panel, QStringLiteral("lblTitolo"), QStringLiteral("RIEPILOGO ACCESSI"), QRect(110, 18, 760, 60), 24,
          Palette::kBlue, true);

    label(panel, QStringLiteral("lblCampo01"),
          QStringLiteral("Indicare l'anno solare di interesse e la targa del veicolo."), QRect(0, 110, 900, 24), 11,
          kCaptionBlue);
    label(panel, QStringLiteral("lblCampo02"),
          QStringLiteral("Per ottenere il riepilogo di tutti gli accessi, lasciare in bianco il campo relativo alla "
                         "targa."),
          QRect(0, 136, 900, 24), 11, kCaptionBlue);
    gradientShape(panel, QStringLiteral("shpAnnoTarga"), QRect(0, 170, 900, 70));
    txtAnno = editBox(panel, QStringLiteral("txtAnno"), QRect(100, 187, 90, 36));
    // The year box's input rules are set by limitYearBox.
    limitYearBox(txtAnno);
    txtAnno->setAlignment(Qt::AlignCenter);
    title(panel, QStringLiteral("titAnno"), QStringLiteral("Anno:"), QRect(24, 187, 72, 36), txtAnno);
    txtTipologia = editBox(panel, QStringLiteral("txtTipologia"), QRect(400, 187, 476, 36));
    txtTipologia->setMaxLength(30);
    title(panel, QStringLiteral("titTipologia"), QStringLiteral("Targa veicolo:"), QRect(240, 187, 156, 36),
          txtTipologia);

    label(panel, QStringLiteral("lblCampo03"),
          QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare."), QRect(0, 256, 900, 24),
          11, kCaptionBlue);
    // buildDateGroup hands back the day box, the month box and the year label through its
    // reference parameters, and this sets the member pointers.
    buildDateGroup(panel, QStringLiteral("grpDataInizio"), QStringLiteral(" Data inizio intervallo: "),
                   QStringLiteral("Inizio"), txtGiornoInizio, txtMeseInizio, lblAnnoInizio)
        ->setGeometry(0, 290, 440, 170);
    buildDateGroup(panel, QStringLiteral("grpDataFine"), QStringLiteral(" Data fine intervallo: "),
                   QStringLiteral("Fine"), txtGiornoFine, txtMeseFine, lblAnnoFine)
        ->setGeometry(460, 290, 440, 170);

    lblAttendere =
        label(panel, QStringLiteral("lblAttendere"), QStringLiteral("Caricamento riepilogo in corso. Attendere..."),
              QRect(0, 480, 900, 30), 12, kDarkCyan, false);
    lblAttendere->setAlignment(Qt::AlignCenter);
    // The notice stays hidden until Visualizza is pressed; refuse and the summary window's close
    // hide it again.
    lblAttendere->hide();
    btnVisualizza = button(panel, QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza riepilogo"),
                           QRect(540, 540, 220, 44));
    btnEsci = button(panel, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QRect(776, 540, 124, 44));

    lblDataInizio = hiddenLabel(panel, QStringLiteral("lblDataInizio"));
    lblDataFine = hiddenLabel(panel, QStringLiteral("lblDataFine"));
    // The placeholder text is replaced by the archive path before it is read.
    lblFile = hiddenLabel(panel, QStringLiteral("lblFile"), QStringLiteral("FilePath"));
    return panel;
}

// One date of the interval: its day and month boxes and the year label, which follows the year box.
QWidget* TfrmMenuRiepilogo::buildDateGroup(QWidget* panel, const QString& name, const QString& caption,
                                           const QString& which, QComboBox*& day, QComboBox*& month, QLabel*& year)
{
    auto* group = new QGroupBox(caption, panel);
    group->setObjectName(name);
    group->setFont(verdana(11));
    group->setStyleSheet(QStringLiteral("QGroupBox { background: rgba(255, 255, 255, 200); border: 1px solid #7FA7CF; "
                                        "border-radius: 8px; margin-top: 14px; color: #1E3A5F; }"
                                        "QGroupBox::title { subcontrol-origin: margin; left: 12px; }"));
    // Any value of which other than "Inizio" gives "fine". For example, which "Fine" gives the box
    // names txtGiornoFine and txtMeseFine and the names read aloud "Giorno di fine intervallo" and
    // "Mese di fine intervallo".
    const QString interval = which == QLatin1String("Inizio") ? QStringLiteral("inizio") : QStringLiteral("fine");
    day = dateBox(group, QStringLiteral("txtGiorno") + which, dayTexts(), 2,
                  QStringLiteral("Giorno di ") + interval + QStringLiteral(" intervallo"), QRect(110, 44, 90, 36));
    month = dateBox(group, QStringLiteral("txtMese") + which, monthNames(), 9,
                    QStringLiteral("Mese di ") + interval + QStringLiteral(" intervallo"), QRect(110, 104, 190, 36));
    ListLooks::label(group, QStringLiteral("titGiorno") + which, QStringLiteral("Giorno:"), QRect(20, 44, 86, 36), 12,
                     kCaptionBlue, true);
    ListLooks::label(group, QStringLiteral("titMese") + which, QStringLiteral("Mese:"), QRect(20, 104, 86, 36), 12,
                     kCaptionBlue, true);
    // "ANNO" is shown only until FormShow copies the year in.
    year = ListLooks::label(group, QStringLiteral("lblAnno") + which, QStringLiteral("ANNO"), QRect(316, 70, 110, 50),
                            18, Palette::kBlue, true);
    year->setAccessibleName(QStringLiteral("Anno di ") + interval + QStringLiteral(" intervallo"));
    return group;
}

void TfrmMenuRiepilogo::FormCreate()
{
    applyFormatSettings();
}

void TfrmMenuRiepilogo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Each showing starts from empty day and month boxes and the current year; the plate stays.
void TfrmMenuRiepilogo::FormShow()
{
    // Both the selected index and the edit text are cleared, so no earlier pick remains from a
    // previous showing.
    for (const DateBox& date : m_dateBoxes) {
        date.box->setCurrentIndex(-1);
        date.box->clearEditText();
    }
    // txtAnnoKeyUp then copies the new year into both date labels.
    txtAnno->setText(seam().now().date().toString(QStringLiteral("yyyy")));
    txtAnnoKeyUp();
    // The focus starts on the plate box, not the year.
    txtTipologia->setFocus();
}

bool TfrmMenuRiepilogo::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // For the year and plate boxes, the handler's result decides whether the key is swallowed.
        if (watched == txtAnno)
            return txtAnnoKeyDown(key);
        if (watched == txtTipologia)
            return txtTipologiaKeyDown(key);
        // Enter presses the focused button, as Space does.
        if ((watched == btnVisualizza || watched == btnEsci) && isEnter(key)) {
            // animateClick shows the button going down and emits its signals, so pressed still
            // shows the notice before clicked runs.
            static_cast<QPushButton*>(watched)->animateClick();
            return true;
        }
    }
    // The year labels follow the year box on each key release, on leaving it and on any text
    // change.
    if (type == QEvent::KeyRelease && watched == txtAnno)
        txtAnnoKeyUp();
    if (type == QEvent::FocusOut && watched == txtAnno)
        txtAnnoExit();
    // Only key presses and focus changes of the four date boxes are handled here; every other
    // event falls through to the base filter.
    for (const DateBox& date : m_dateBoxes) {
        if (watched != date.box)
            continue;
        if (type == QEvent::KeyPress)
            return txtDataKeyDown(date, static_cast<const QKeyEvent*>(event));
        // The box's own list taking the focus is not leaving the box.
        const auto reason = [event] { return static_cast<const QFocusEvent*>(event)->reason(); };
        // Opening the drop list moves the focus to the popup with PopupFocusReason. Without this
        // test, opening it would run txtDataExit and closing it would run txtDataEnter.
        if (type == QEvent::FocusIn && reason() != Qt::PopupFocusReason)
            txtDataEnter(date);
        if (type == QEvent::FocusOut && reason() != Qt::PopupFocusReason)
            txtDataExit(date);
    }
    // Events not swallowed above go on to their control.
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key is swallowed: the year box takes digits and the editing keys only.
bool TfrmMenuRiepilogo::txtAnnoKeyDown(const QKeyEvent* event)
{
    // txtTipologia is passed to yearBoxKeyDown as the control that follows the year box.
    return yearBoxKeyDown(event->key(), event->text(), txtTipologia);
}

// The two dates of the interval take the year of the year box.
void TfrmMenuRiepilogo::txtAnnoKeyUp()
{
    // Both labels take the same year, so the start and end dates can only fall in one calendar
    // year.
    const QString year = trimText(txtAnno->text());
    lblAnnoInizio->setText(year);
    lblAnnoFine->setText(year);
}

void TfrmMenuRiepilogo::txtAnnoExit()
{
    txtAnnoKeyUp();
}

bool TfrmMenuRiepilogo::txtTipologiaKeyDown(const QKeyEvent* event)
{
    // Other keys return false so that typing in the plate box goes through.
    if (!isEnter(event))
        return false;
    txtGiornoInizio->setFocus();
    return true;
}

// No item stays selected, so that picking any item, the one shown included, sets the text.
void TfrmMenuRiepilogo::txtDataEnter(const DateBox& date)
{
    // The text is saved before the index is cleared and put back after it, so the value shown
    // survives.
    const QString text = date.box->currentText();
    date.box->setCurrentIndex(-1);
    date.box->setEditText(text);
}

// The day and month boxes are picked from their lists, or emptied; the list opens with F4 or Alt+Down.
bool TfrmMenuRiepilogo::txtDataKeyDown(const DateBox& date, const QKeyEvent* event)
{
    // F4, Alt+Down and Alt+Up return false, so the combo box gets them and opens its list.
    const bool opensList = event->key() == Qt::Key_F4 || ((event->modifiers() & Qt::AltModifier) &&
                                                          (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up));
    if (opensList)
        return false;
    // Plain Up and Down fall under default and are swallowed, so the arrows do not step through
    // the items. Letters and digits are swallowed too, so a value can only come from the list.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        date.next->setFocus();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Backspace or Delete empties the whole box, not one character.
        date.box->setCurrentIndex(-1);
        date.box->clearEditText();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return true;
    }
}

// A text that is not in the list does not stay: a day needs its two digits.
void TfrmMenuRiepilogo::txtDataExit(const DateBox& date)
{
    // valid is isDayText or isMonthName, as set in the table. For example, a day box showing "5"
    // fails the two-digit rule and is emptied.
    if (!date.valid(date.box->currentText()))
        date.box->clearEditText();
}

void TfrmMenuRiepilogo::btnVisualizzaMouseDown()
{
    lblAttendere->show();
    // repaint paints the notice at once instead of waiting for a later update.
    lblAttendere->repaint();
}

void TfrmMenuRiepilogo::btnVisualizzaClick()
{
    // The old dates are cleared first, so dates from an earlier request never outlive a refusal.
    lblDataInizio->clear();
    lblDataFine->clear();
    // The year goes in as typed; the current year places a one- or two-digit year written in a
    // date.
    const CheckedRequest checked = checkRequest(
        {txtAnno->text(), txtGiornoInizio->currentText(), txtMeseInizio->currentText(), txtGiornoFine->currentText(),
         txtMeseFine->currentText(), lblAnnoInizio->text(), lblAnnoFine->text()},
        seam().now().date().year());
    // The dates are stored even on a refusal, possibly empty, as far as checkRequest built them.
    lblDataInizio->setText(checked.start);
    lblDataFine->setText(checked.end);
    if (checked.refusal) {
        refuse(*checked.refusal);
        return;
    }
    // The archive path is built from the untrimmed year text and the program folder, and is
    // trimmed when handed on.
    lblFile->setText(archivePath(seam().programFolder(), txtAnno->text()));
    // The fields run in Request's order: archive, plate as typed, start, end. The dialog lives on
    // the stack and is destroyed when exec returns; lblAttendere is its notice, which it hides
    // when it closes.
    TfrmRiepilogo summary(this,
                          {trimText(lblFile->text()), txtTipologia->text(), lblDataInizio->text(), lblDataFine->text()},
                          lblAttendere);
    summary.exec();
}

void TfrmMenuRiepilogo::refuse(const RequestRefusal& refusal)
{
    seam().message(refusal.kind, refusal.text);
    // The array follows the order of RequestFocus: Anno, GiornoInizio, MeseInizio, GiornoFine,
    // MeseFine, then nullptr for Unchanged, which leaves the focus where it is. A new enum value
    // needs a matching entry at the same place.
    QWidget* const focus[] = {txtAnno, txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine, nullptr};
    if (QWidget* next = focus[static_cast<int>(refusal.focus)])
        next->setFocus();
    // This hides the notice shown when the button was pressed.
    lblAttendere->hide();
}

void TfrmMenuRiepilogo::btnEsciClick()
{
    close();
}

void TfrmMenuRiepilogo::closeEvent(QCloseEvent* event)
{
    // Whether the window may close is decided by FormClose.
    FormClose(event);
}

void TfrmMenuRiepilogo::FormClose(QCloseEvent* event)
{
    // With no start hub, the request stays on screen rather than leave no window at all.
    if (!chain().moveTo(this, Place::Avvio))
        event->ignore();
}
