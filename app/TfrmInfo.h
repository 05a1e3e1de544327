#pragma once

#include <QDialog>

class ClickableImage;
class LinkLabel;
class QPushButton;

// The information window: the maker's e-mail address, which composes a message to the maker.
class TfrmInfo : public QDialog {
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* owner = nullptr);

private:
    void lnkWebMouseDown();
    void lnkWebMouseUp();
    void lnkWebClick();
    void btnChiudiClick();

    ClickableImage* imgEmail;
    LinkLabel* lnkWeb;
    QPushButton* btnChiudi;
};
