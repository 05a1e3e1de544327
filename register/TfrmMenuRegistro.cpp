/*
 * Builds the register's start menu: a year box with an Apri button for the register of that year,
 * an Apri button for the monthly statistics, and Guida and Esci pictures. Each choice only writes
 * where to go into the hidden lblMemory and closes the window. FormClose reads that label and asks
 * the window chain to move to Registro, Statistiche or the start hub. FormShow sets the label back
 * to "avvio" each time the menu is shown, so a close with no choice leads to the start hub. The
 * year box's keys pass through eventFilter to yearBoxKeyDown.
 */
#include "register/TfrmMenuRegistro.h"

#include "app/ClickableImage.h"
#include "app/DailyBackups.h"
#include "app/Looks.h"
#include "app/Seam.h"
#include "app/TfrmGuida.h"
#include "app/WindowChain.h"
#include "app/YearBox.h"
#include "archive/FormatSettings.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "register/MenuRegistroHelpTopic.h"
#include "register/TfrmRegistro.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The three values lblMemory holds; FormClose compares the trimmed label with them, and any other
// text leads to the start hub.
const QString kAvvio = QStringLiteral("avvio");
const QString kRegistro = QStringLiteral("registro");
const QString kStatistiche = QStringLiteral("statistiche_vis");

// The heading of a box; a screen reader tells the box's Apri button by it.
QLabel* heading(QWidget* parent, const QString& name, const QString& text, QPushButton* apri)
{
    // The button's description is the heading's text, so the two Apri buttons can be told apart.
    apri->setAccessibleDescription(text);
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("background: #000000; color: #FFFFFF; padding: 6px 10px;"));
    label->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    return label;
}

QPushButton* openButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(QStringLiteral("Apri"), parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    // Both Apri buttons get the same fixed size.
    button->setFixedSize(120, 40);
    return button;
}

} // namespace

TfrmMenuRegistro::TfrmMenuRegistro(QWidget* parent) : QWidget(parent)
{
    // Creation.
    setObjectName(QStringLiteral("frmMenuRegistro"));
    setWindowTitle(QStringLiteral(" Portivex - Ingressi e Uscite Veicoli"));
    setWindowState(Qt::WindowMaximized);
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);
    applyFormatSettings();

    // Starts as "avvio", so a close before any choice leads to the start hub.
    lblMemory = new QLabel(kAvvio, this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    auto* layout = new QGridLayout(this);
    // The panel has a fixed size and sits centred in the grid, in the middle of the maximized
    // window.
    layout->addWidget(buildPanel(), 0, 0, Qt::AlignCenter);

    // txtAnnoFatture, btnApriFatture, btnApriRiepStats, imgGuida and imgEsci are created inside
    // buildPanel, so they are used only after it has run.
    limitYearBox(txtAnnoFatture);
    // Every key press in the year box reaches eventFilter first.
    txtAnnoFatture->installEventFilter(this);
    // Tab goes from the year to its Apri button and then to the statistics' Apri button.
    setTabOrder(txtAnnoFatture, btnApriFatture);
    setTabOrder(btnApriFatture, btnApriRiepStats);

    connect(btnApriFatture, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriFattureClick);
    connect(btnApriRiepStats, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriRiepStatsClick);
    connect(imgGuida, &ClickableImage::clicked, this, &TfrmMenuRegistro::imgGuidaClick);
    connect(imgEsci, &ClickableImage::clicked, this, &TfrmMenuRegistro::imgEsciClick);
}

QWidget* TfrmMenuRegistro::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panMenu"));
    // Every part inside is laid out within this fixed 1060 by 640 size.
    panel->setFixedSize(1060, 640);

    auto* titleBand = new QHBoxLayout;
    titleBand->addWidget(decorativePicture(panel, QStringLiteral("imgLogo01"),
                                           QStringLiteral(":/app/artwork/title-portivex.svg"), QSize(300, 75)));
    // The stretches on both sides keep the register's title picture between the other two.
    titleBand->addStretch();
    titleBand->addWidget(decorativePicture(panel, QStringLiteral("imgLogo02"),
                                           QStringLiteral(":/app/artwork/title-registro.svg"), QSize(420, 90)));
    titleBand->addStretch();
    titleBand->addWidget(decorativePicture(panel, QStringLiteral("imgLogo03"),
                                           QStringLiteral(":/app/artwork/title-badge.svg"), QSize(200, 90)));

    auto* lblInformazioni = new QLabel(
        QStringLiteral("In questo ambiente è possibile registrare gli ingressi e le uscite dei veicoli e visualizzare "
                       "grafici statistici dei transiti mensili."),
        panel);
    lblInformazioni->setObjectName(QStringLiteral("lblInformazioni"));
    lblInformazioni->setWordWrap(true);
    lblInformazioni->setFont(QFont(QStringLiteral("Verdana"), 11));
    lblInformazioni->setStyleSheet(QStringLiteral("background: #4682B4; color: #FFFFFF; padding: 8px 12px;"));

    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(24);
    boxes->addWidget(buildRegisterBox());
    boxes->addWidget(buildStatisticsBox());
    boxes->addStretch();

    auto* middle = new QHBoxLayout;
    middle->setSpacing(30);
    middle->addWidget(decorativePicture(panel, QStringLiteral("icoVisitatore"),
                                        QStringLiteral(":/app/artwork/gate-car.svg"), QSize(360, 360)),
                      0, Qt::AlignTop);
    // Stretch factor 1 gives the boxes the spare width; the picture keeps its size at the top.
    middle->addLayout(boxes, 1);

    imgGuida = new ClickableImage(panel);
    imgGuida->setObjectName(QStringLiteral("imgGuida"));
    imgGuida->setPicture(QStringLiteral(":/app/artwork/help.svg"));
    imgGuida->setCaption(QStringLiteral("Guida"));
    imgGuida->setFixedSize(130, 46);
    imgEsci = new ClickableImage(panel);
    imgEsci->setObjectName(QStringLiteral("imgEsci"));
    imgEsci->setPicture(QStringLiteral(":/app/artwork/exit.svg"));
    imgEsci->setCaption(QStringLiteral("Esci"));
    imgEsci->setFixedSize(130, 46);

    auto* bottomStrip = new QWidget(panel);
    bottomStrip->setObjectName(QStringLiteral("shpStrisciaInferiore"));
    // A plain QWidget paints a stylesheet background only with this attribute.
    bottomStrip->setAttribute(Qt::WA_StyledBackground);
    bottomStrip->setStyleSheet(QStringLiteral("#shpStrisciaInferiore { background: #1E5AA8; border-radius: 6px; }"));
    auto* bottom = new QHBoxLayout(bottomStrip);
    bottom->setContentsMargins(10, 6, 10, 6);
    bottom->addStretch();
    bottom->addWidget(imgGuida);
    bottom->addWidget(imgEsci);

    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(16);
    layout->addLayout(titleBand);
    layout->addWidget(lblInformazioni);
    // The middle row takes the spare height, so the bottom strip stays at the panel's foot.
    layout->addLayout(middle, 1);
    layout->addWidget(bottomStrip);
    return panel;
}

QWidget* TfrmMenuRegistro::buildRegisterBox()
{
    // White with an alpha of 215, so the gradient shows faintly through.
    QWidget* box = roundedShape(this, QStringLiteral("shpRegistro"), QColor(255, 255, 255, 215), Palette::kBlue, 8);
    auto* titAnnoFatture = new QLabel(QStringLiteral("Anno:"), box);
    titAnnoFatture->setObjectName(QStringLiteral("titAnnoFatture"));
    titAnnoFatture->setFont(QFont(QStringLiteral("Verdana"), 20, QFont::Bold));
    txtAnnoFatture = new QLineEdit(box);
    txtAnnoFatture->setObjectName(QStringLiteral("txtAnnoFatture"));
    txtAnnoFatture->setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Bold));
    txtAnnoFatture->setFixedWidth(110);
    txtAnnoFatture->setAlignment(Qt::AlignCenter);
    titAnnoFatture->setBuddy(txtAnnoFatture);
    btnApriFatture = openButton(box, QStringLiteral("btnApriFatture"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 16);
    row->addWidget(titAnnoFatture);
    row->addWidget(txtAnnoFatture);
    row->addStretch();
    row->addWidget(btnApriFatture);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // heading also gives btnApriFatture this text as its description.
    layout->addWidget(heading(box, QStringLiteral("intAnnoFatture"),
                              QStringLiteral("Registrazione ingressi e uscite veicoli:"), btnApriFatture));
    layout->addLayout(row);
    return box;
}

QWidget* TfrmMenuRegistro::buildStatisticsBox()
{
    QWidget* box = roundedShape(this, QStringLiteral("shpStatistiche"), QColor(255, 255, 255, 215), Palette::kBlue, 8);
    btnApriRiepStats = openButton(box, QStringLiteral("btnApriRiepStats"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 16);
    row->addWidget(
        decorativePicture(box, QStringLiteral("icoStats"), QStringLiteral(":/app/artwork/stats.svg"), QSize(72, 72)));
    row->addStretch();
    row->addWidget(btnApriRiepStats);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(box, QStringLiteral("intAnnoRiepStats"),
                              QStringLiteral("Grafici statistici transiti mensili:"), btnApriRiepStats));
    layout->addLayout(row);
    return box;
}

void TfrmMenuRegistro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs after the base class on every show, so each return to the menu proposes the year again.
    FormShow();
}

void TfrmMenuRegistro::FormShow()
{
    // "yyyy" gives the current year in four digits.
    txtAnnoFatture->setText(seam().now().date().toString(QStringLiteral("yyyy")));
    // Set back on every show, so a choice made on an earlier visit does not carry over.
    lblMemory->setText(kAvvio);
    txtAnnoFatture->setFocus();
    // Typing a year replaces the one proposed.
    txtAnnoFatture->selectAll();
}

bool TfrmMenuRegistro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtAnnoFatture && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // True swallows the key, so the box never sees it.
        return txtAnnoFattureKeyDown(key->key(), key->text());
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key is swallowed: the year box takes digits and the editing keys only.
bool TfrmMenuRegistro::txtAnnoFattureKeyDown(int key, const QString& character)
{
    return yearBoxKeyDown(key, character, btnApriFatture);
}

void TfrmMenuRegistro::btnApriFattureClick()
{
    const QString year = txtAnnoFatture->text();
    // A year that fails the check shows a warning and puts the focus back; lblMemory stays as it
    // was, so nothing else changes.
    if (!isFourDigitYear(year)) {
        seam().message(Seam::MessageKind::Warning,
                       QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        txtAnnoFatture->setFocus();
        return;
    }
    // The archive path comes from the program folder and the year as typed.
    const QString path = archivePath(seam().programFolder(), year);
    // Only an existing register window gets the path, and the year trimmed in its title.
    if (auto* registro = chain().window<TfrmRegistro>(Place::Registro)) {
        registro->lblFile()->setText(path);
        registro->setWindowTitle(QStringLiteral(" Portivex - Ingresso e Uscite Veicoli anno ") + trimText(year));
    }
    // The day's copy is under way while the operator fills in the first card.
    archiveOpened(path);
    // Written before close, because closeEvent reads it to choose the next window.
    lblMemory->setText(kRegistro);
    close();
}

void TfrmMenuRegistro::btnApriRiepStatsClick()
{
    // The statistics need no year, so nothing is checked.
    lblMemory->setText(kStatistiche);
    close();
}

void TfrmMenuRegistro::imgGuidaClick()
{
    TfrmGuida::showTopic(this, menuRegistroHelpTopic());
}

void TfrmMenuRegistro::imgEsciClick()
{
    // lblMemory still holds "avvio" from FormShow, so Esci leads back to the start hub.
    close();
}

void TfrmMenuRegistro::closeEvent(QCloseEvent* event)
{
    // Every close, the window's own close box included, goes through FormClose.
    FormClose(event);
}

void TfrmMenuRegistro::FormClose(QCloseEvent* event)
{
    // Trimmed, so spaces around the label's text do not matter.
    const QString memory = trimText(lblMemory->text());
    Place next = Place::Avvio;
    if (memory == kRegistro)
        next = Place::Registro;
    else if (memory == kStatistiche)
        next = Place::Statistiche;
    // A place that does not exist yet keeps the menu on screen rather than leave no window at all, and
    // its exit and close box lead back to the start hub again.
    if (!chain().moveTo(this, next)) {
        // The label goes back to "avvio", so the next close tries the start hub; ignoring the
        // event keeps the menu open.
        lblMemory->setText(kAvvio);
        event->ignore();
    }
}
