/*
 * A fixed-size dialog showing a logo and a link row (icon, underlined text, Chiudi) under a
 * gradient background. A MakerLinkDesign supplies every text, picture and size. The link text and
 * its icon are wired to the same three slots. Pressing either paints the text orange, releasing
 * restores it, and a click hands the design's target to TMisc::Open.
 */
#include "app/MakerLinkWindow.h"

#include "app/ClickableImage.h"
#include "app/LinkLabel.h"
#include "app/Looks.h"
#include "app/OpenURL.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

MakerLinkWindow::MakerLinkWindow(QWidget* owner, const MakerLinkDesign& design)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_target(design.target)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    setGradientBackground(this, design.gradientTop, Palette::kWhite);

    ClickableImage* imgLogo = decorativePicture(this, QStringLiteral("imgLogo"), design.logo, design.logoSize);
    // The icon gets the link's accessible name and hint below, so a screen reader announces it as
    // the link.
    m_icon = pictureButton(this, design.iconName, design.icon, QSize(44, 36));

    lnkWeb = new LinkLabel(design.linkText, this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    lnkWeb->setFont(linkFont);
    lnkWeb->setToolTip(design.linkHint);
    m_icon->setAccessibleName(design.linkText);
    m_icon->setAccessibleDescription(design.linkHint);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(QFont(QStringLiteral("Verdana"), 12));
    // The button does not take over Enter when it gets the focus.
    btnChiudi->setAutoDefault(false);
    btnChiudi->setMinimumSize(120, 34);

    auto* link = new QHBoxLayout;
    link->setSpacing(10);
    link->addWidget(m_icon);
    link->addWidget(lnkWeb);
    link->addStretch();
    link->addWidget(btnChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(link);
    // The size is fixed before centring, so rect() already has its final size. Example: an
    // available area centred at (960,520) and a 500x300 window, whose rect centre is (249,149),
    // gives a move to (711,371).
    setFixedSize(design.size);

    // A dialog with an owner centres itself on the owner's window; the others go to the screen's centre.
    if (!design.centredOnOwner) {
        // Without an owner, the primary screen is used.
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        move(screen->availableGeometry().center() - rect().center());
    }

    connect(lnkWeb, &LinkLabel::mouseDown, this, &MakerLinkWindow::lnkWebMouseDown);
    // A press on the icon recolours the text as well, because both feed the same slots.
    connect(m_icon, &ClickableImage::mouseDown, this, &MakerLinkWindow::lnkWebMouseDown);
    connect(lnkWeb, &LinkLabel::mouseUp, this, &MakerLinkWindow::lnkWebMouseUp);
    connect(m_icon, &ClickableImage::mouseUp, this, &MakerLinkWindow::lnkWebMouseUp);
    connect(lnkWeb, &LinkLabel::clicked, this, &MakerLinkWindow::lnkWebClick);
    connect(m_icon, &ClickableImage::clicked, this, &MakerLinkWindow::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &MakerLinkWindow::btnChiudiClick);
}

void MakerLinkWindow::lnkWebMouseDown()
{
    lnkWeb->setPressedLook(true);
}

void MakerLinkWindow::lnkWebMouseUp()
{
    lnkWeb->setPressedLook(false);
}

void MakerLinkWindow::lnkWebClick()
{
    // The click resets the colour itself as well, so the link is idle before the opener runs.
    lnkWeb->setPressedLook(false);
    TMisc::Open(m_target);
}

void MakerLinkWindow::btnChiudiClick()
{
    close();
}
