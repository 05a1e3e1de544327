/*
 * The maximised start hub. A fixed 1100x650 panel, centred by a grid layout, holds a top band
 * (info, titles, help), two application cards and a bottom band (credits, web site, exit). The
 * application cards move the window chain to the register menu or the summary menu. The info,
 * credits and help pictures open dialogs, the site picture opens the web address, and exiting or
 * closing the hub quits the application.
 */
#include "app/TfrmAvvio.h"

#include "app/AvvioHelpTopic.h"
#include "app/ClickableImage.h"
#include "app/Looks.h"
#include "app/Maker.h"
#include "app/OpenURL.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/WindowChain.h"
#include "archive/FormatSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QColor kShapeBorder{0xA9, 0xC6, 0xE4};
}

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Portivex"));
    setWindowState(Qt::WindowMaximized);
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);

    auto* layout = new QGridLayout(this);
    // buildPanel fills imgGuida, imgInfo, imgCrediti, imgSito and imgEsci, so the connect calls
    // below have to come after it.
    layout->addWidget(buildPanel(), 0, 0, Qt::AlignCenter);

    connect(imgGuida, &ClickableImage::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgInfo, &ClickableImage::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCrediti, &ClickableImage::clicked, this, &TfrmAvvio::imgCreditiClick);
    connect(imgSito, &ClickableImage::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &ClickableImage::clicked, this, &TfrmAvvio::imgEsciClick);
    // Format settings are applied once the window exists, before it is shown.
    FormCreate();
}

QWidget* TfrmAvvio::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panAvvio"));
    // The panel keeps its size whatever the screen, and the grid cell keeps it centred in the
    // maximised window.
    panel->setFixedSize(1100, 650);

    auto* applications = new QHBoxLayout;
    // The stretches on both sides push the two cards together at the middle, 70 pixels apart.
    applications->setSpacing(70);
    applications->addStretch();
    applications->addWidget(buildApplication(panel, QStringLiteral("01"),
                                             QStringLiteral(":/app/artwork/avvio-driver.svg"),
                                             QStringLiteral(":/app/artwork/avvio-registro-icon.svg"),
                                             QStringLiteral("INGRESSI E USCITE"), &TfrmAvvio::imgApp01Click));
    applications->addWidget(buildApplication(panel, QStringLiteral("02"),
                                             QStringLiteral(":/app/artwork/avvio-barrier.svg"),
                                             QStringLiteral(":/app/artwork/avvio-riepilogo-icon.svg"),
                                             QStringLiteral("RIEPILOGO ACCESSI"), &TfrmAvvio::imgApp02Click));
    applications->addStretch();

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(buildTopBand(panel));
    // A stretch factor of 1 gives the cards all the spare height, so the bands keep their natural
    // heights.
    layout->addLayout(applications, 1);
    layout->addWidget(buildBottomBand(panel));
    return panel;
}

QWidget* TfrmAvvio::buildTopBand(QWidget* panel)
{
    QWidget* shpTop = roundedShape(panel, QStringLiteral("shpTop"), Palette::kWhite, kShapeBorder, 12);

    imgInfo = pictureButton(shpTop, QStringLiteral("imgInfo"), QStringLiteral(":/app/artwork/info.svg"), QSize(56, 56));
    imgInfo->setToolTip(QStringLiteral("Informazioni su Portivex"));
    imgGuida =
        pictureButton(shpTop, QStringLiteral("imgGuida"), QStringLiteral(":/app/artwork/help.svg"), QSize(56, 56));
    imgGuida->setToolTip(QStringLiteral("Guida"));

    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(decorativePicture(shpTop, QStringLiteral("icoTitolo01"),
                                        QStringLiteral(":/app/artwork/avvio-title.svg"), QSize(460, 101)),
                      0, Qt::AlignHCenter);
    titles->addWidget(decorativePicture(shpTop, QStringLiteral("imgSottotitolo"),
                                        QStringLiteral(":/app/artwork/avvio-subtitle.svg"), QSize(900, 31)),
                      0, Qt::AlignHCenter);

    auto* layout = new QHBoxLayout(shpTop);
    layout->setContentsMargins(20, 12, 20, 12);
    // Top alignment keeps the two round icons level with the top of the titles.
    layout->addWidget(imgInfo, 0, Qt::AlignTop);
    layout->addLayout(titles, 1);
    layout->addWidget(imgGuida, 0, Qt::AlignTop);
    return shpTop;
}

// One application: its picture in a round frame on a white panel, and its picture button. Both open it.
QWidget* TfrmAvvio::buildApplication(QWidget* panel, const QString& number, const QString& picture, const QString& icon,
                                     const QString& caption, void (TfrmAvvio::*open)())
{
    // The number builds the object names, for example "01" gives shpApp01, imgApp01 and btnApp01.
    QWidget* shape = roundedShape(panel, QStringLiteral("shpApp") + number, Palette::kWhite, kShapeBorder, 16);
    ClickableImage* image = pictureButton(shape, QStringLiteral("imgApp") + number, picture, QSize(290, 290));
    // The button below opens the same application: one stop for the keyboard, one name for a screen reader.
    image->setFocusPolicy(Qt::NoFocus);
    image->setAccessibleName(caption);
    auto* button = new ClickableImage(shape);
    button->setObjectName(QStringLiteral("btnApp") + number);
    button->setPicture(icon);
    button->setCaption(caption);
    button->setFixedSize(340, 58);

    // The member pointer passed in connects both the picture and the button to the same slot.
    connect(image, &ClickableImage::clicked, this, open);
    connect(button, &ClickableImage::clicked, this, open);

    auto* layout = new QVBoxLayout(shape);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->setSpacing(20);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return shape;
}

QWidget* TfrmAvvio::buildBottomBand(QWidget* panel)
{
    QWidget* shpBottom = roundedShape(panel, QStringLiteral("shpBottom"), Palette::kWhite, kShapeBorder, 12);

    imgCrediti = pictureButton(shpBottom, QStringLiteral("imgCrediti"), QStringLiteral(":/app/artwork/credits.svg"),
                               QSize(44, 44));
    imgCrediti->setToolTip(QStringLiteral("Crediti"));
    imgSito =
        pictureButton(shpBottom, QStringLiteral("imgSito"), QStringLiteral(":/app/artwork/globe.svg"), QSize(600, 40));
    // The site picture carries the maker's credit and web address as its caption.
    imgSito->setCaption(Maker::credit() + QStringLiteral("  \u2013  ") + Maker::webAddress());
    imgSito->setToolTip(QStringLiteral("Visita il sito web"));
    imgEsci =
        pictureButton(shpBottom, QStringLiteral("imgEsci"), QStringLiteral(":/app/artwork/exit.svg"), QSize(44, 44));
    imgEsci->setToolTip(QStringLiteral("Esci dal programma"));

    auto* layout = new QHBoxLayout(shpBottom);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(imgCrediti);
    layout->addStretch();
    layout->addWidget(imgSito);
    layout->addStretch();
    layout->addWidget(imgEsci);
    return shpBottom;
}

void TfrmAvvio::FormCreate()
{
    applyFormatSettings();
}

void TfrmAvvio::imgApp01Click()
{
    // The hub asks the window chain to change place; it does not open the menu itself.
    chain().moveTo(this, Place::MenuRegistro);
}

void TfrmAvvio::imgApp02Click()
{
    chain().moveTo(this, Place::MenuRiepilogo);
}

void TfrmAvvio::imgGuidaClick()
{
    TfrmGuida::showTopic(this, avvioHelpTopic());
}

void TfrmAvvio::imgInfoClick()
{
    // The dialog lives on the stack and runs modally, so it is destroyed when exec returns.
    TfrmInfo info(this);
    info.exec();
}

void TfrmAvvio::imgCreditiClick()
{
    // A modal dialog is shown and destroyed in the same way as the info window.
    TfrmSplash credits(this);
    credits.exec();
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(Maker::webSite());
}

// Quitting closes the visible windows first, so the hub's close event runs and asks again: harmless.
void TfrmAvvio::imgEsciClick()
{
    QCoreApplication::quit();
}

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    // The close is accepted first, then the event loop is told to end. Closing the hub from its
    // title bar therefore ends the program just as imgEsci does.
    event->accept();
    FormClose();
}

void TfrmAvvio::FormClose()
{
    QCoreApplication::quit();
}
