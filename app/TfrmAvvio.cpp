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

ClickableImage* clickablePicture(QWidget* parent, const QString& name, const QString& resource, QSize size)
{
    auto* image = new ClickableImage(parent);
    image->setObjectName(name);
    image->setPicture(resource);
    image->setFramed(false);
    image->setFixedSize(size);
    return image;
}

ClickableImage* decoration(QWidget* parent, const QString& name, const QString& resource, QSize size)
{
    ClickableImage* image = clickablePicture(parent, name, resource, size);
    image->setCursor(Qt::ArrowCursor);
    return image;
}

QWidget* whiteShape(QWidget* parent, const QString& name, int radius)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    shape->setAttribute(Qt::WA_StyledBackground);
    shape->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid #A9C6E4; border-radius: %2px; }")
                             .arg(name)
                             .arg(radius));
    return shape;
}

} // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Portivex"));
    setWindowState(Qt::WindowMaximized);
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);

    auto* layout = new QGridLayout(this);
    layout->addWidget(buildPanel(), 0, 0, Qt::AlignCenter);

    connect(imgGuida, &ClickableImage::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgInfo, &ClickableImage::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCrediti, &ClickableImage::clicked, this, &TfrmAvvio::imgCreditiClick);
    connect(imgSito, &ClickableImage::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &ClickableImage::clicked, this, &TfrmAvvio::imgEsciClick);
    FormCreate();
}

QWidget* TfrmAvvio::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panAvvio"));
    panel->setFixedSize(1100, 650);

    auto* applications = new QHBoxLayout;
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
    layout->addLayout(applications, 1);
    layout->addWidget(buildBottomBand(panel));
    return panel;
}

QWidget* TfrmAvvio::buildTopBand(QWidget* panel)
{
    QWidget* shpTop = whiteShape(panel, QStringLiteral("shpTop"), 12);

    imgInfo =
        clickablePicture(shpTop, QStringLiteral("imgInfo"), QStringLiteral(":/app/artwork/info.svg"), QSize(56, 56));
    imgInfo->setToolTip(QStringLiteral("Informazioni su Portivex"));
    imgGuida =
        clickablePicture(shpTop, QStringLiteral("imgGuida"), QStringLiteral(":/app/artwork/help.svg"), QSize(56, 56));
    imgGuida->setToolTip(QStringLiteral("Guida"));

    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(decoration(shpTop, QStringLiteral("icoTitolo01"), QStringLiteral(":/app/artwork/avvio-title.svg"),
                                 QSize(460, 101)),
                      0, Qt::AlignHCenter);
    titles->addWidget(decoration(shpTop, QStringLiteral("imgSottotitolo"),
                                 QStringLiteral(":/app/artwork/avvio-subtitle.svg"), QSize(900, 31)),
                      0, Qt::AlignHCenter);

    auto* layout = new QHBoxLayout(shpTop);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->addWidget(imgInfo, 0, Qt::AlignTop);
    layout->addLayout(titles, 1);
    layout->addWidget(imgGuida, 0, Qt::AlignTop);
    return shpTop;
}

// One application: its picture in a round frame on a white panel, and its picture button. Both open it.
QWidget* TfrmAvvio::buildApplication(QWidget* panel, const QString& number, const QString& picture, const QString& icon,
                                     const QString& caption, void (TfrmAvvio::*open)())
{
    QWidget* shape = whiteShape(panel, QStringLiteral("shpApp") + number, 16);
    ClickableImage* image = clickablePicture(shape, QStringLiteral("imgApp") + number, picture, QSize(290, 290));
    auto* button = new ClickableImage(shape);
    button->setObjectName(QStringLiteral("btnApp") + number);
    button->setPicture(icon);
    button->setCaption(caption);
    button->setFixedSize(340, 58);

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
    QWidget* shpBottom = whiteShape(panel, QStringLiteral("shpBottom"), 12);

    imgCrediti = clickablePicture(shpBottom, QStringLiteral("imgCrediti"), QStringLiteral(":/app/artwork/credits.svg"),
                                  QSize(44, 44));
    imgCrediti->setToolTip(QStringLiteral("Crediti"));
    imgSito = clickablePicture(shpBottom, QStringLiteral("imgSito"), QStringLiteral(":/app/artwork/globe.svg"),
                               QSize(600, 40));
    imgSito->setCaption(Maker::credit() + QStringLiteral("  \u2013  ") + Maker::webAddress());
    imgSito->setToolTip(QStringLiteral("Visita il sito web"));
    imgEsci =
        clickablePicture(shpBottom, QStringLiteral("imgEsci"), QStringLiteral(":/app/artwork/exit.svg"), QSize(44, 44));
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
    TfrmInfo info(this);
    info.exec();
}

void TfrmAvvio::imgCreditiClick()
{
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
    event->accept();
    FormClose();
}

void TfrmAvvio::FormClose()
{
    QCoreApplication::quit();
}
