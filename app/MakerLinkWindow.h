#pragma once

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>

class ClickableImage;
class LinkLabel;
class QPushButton;

// What sets one of the maker's small windows apart from the other: its texts, pictures and link.
struct MakerLinkDesign {
    QString objectName;
    QString caption;
    QColor gradientTop;
    QString logo;
    QSize logoSize;
    QString iconName;
    QString icon;
    QString linkText;
    QString linkHint;
    // What the link hands to the system's opener.
    QString target;
    QSize size;
    // Centred on the owner's window rather than on the screen.
    bool centredOnOwner;
};

// The information and credits windows: a picture, an icon with its link to the maker, and Chiudi.
class MakerLinkWindow : public QDialog {
    Q_OBJECT

protected:
    MakerLinkWindow(QWidget* owner, const MakerLinkDesign& design);

private:
    void lnkWebMouseDown();
    void lnkWebMouseUp();
    void lnkWebClick();
    void btnChiudiClick();

    QString m_target;
    ClickableImage* m_icon;
    LinkLabel* lnkWeb;
    QPushButton* btnChiudi;
};
