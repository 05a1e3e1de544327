#pragma once

#include <QDialog>

class ClickableImage;
class LinkLabel;
class QPushButton;

// The credits window: the maker's credits artwork and a link to the maker's web site.
class TfrmSplash : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget* owner = nullptr);

private:
    void lnkWebMouseDown();
    void lnkWebMouseUp();
    void lnkWebClick();
    void btnChiudiClick();

    ClickableImage* imgWeb;
    LinkLabel* lnkWeb;
    QPushButton* btnChiudi;
};
