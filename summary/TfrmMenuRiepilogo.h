#pragma once

#include <QWidget>

#include <array>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
struct RequestRefusal;

// The summary request: a calendar year, part of a plate (or nothing, for every plate) and an interval of
// days in that year, checked in a fixed order before the summary window lists the accesses. A place:
// created at start-up, shown from the start hub, back to the start hub when closed.
class TfrmMenuRiepilogo : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMenuRiepilogo(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One of the four day and month boxes, with the valid texts it keeps when left and the next box of
    // the Enter chain.
    struct DateBox {
        QComboBox* box;
        bool (*valid)(QStringView text);
        QWidget* next;
    };

    QWidget* buildPanel();
    QWidget* buildDateGroup(QWidget* panel, const QString& name, const QString& caption, const QString& which,
                            QComboBox*& day, QComboBox*& month, QLabel*& year);

    void FormCreate();
    void FormShow();
    bool txtAnnoKeyDown(const QKeyEvent* event);
    void txtAnnoKeyUp();
    void txtAnnoExit();
    bool txtTipologiaKeyDown(const QKeyEvent* event);
    void txtDataEnter(const DateBox& box);
    bool txtDataKeyDown(const DateBox& box, const QKeyEvent* event);
    void txtDataExit(const DateBox& box);
    void btnVisualizzaMouseDown();
    void btnVisualizzaClick();
    void btnEsciClick();
    void FormClose(QCloseEvent* event);

    void refuse(const RequestRefusal& refusal);

    QLineEdit* txtAnno = nullptr;
    QLineEdit* txtTipologia = nullptr;
    QComboBox* txtGiornoInizio = nullptr;
    QComboBox* txtMeseInizio = nullptr;
    QComboBox* txtGiornoFine = nullptr;
    QComboBox* txtMeseFine = nullptr;
    QLabel* lblAnnoInizio = nullptr;
    QLabel* lblAnnoFine = nullptr;
    QLabel* lblAttendere = nullptr;
    QLabel* lblDataInizio = nullptr;
    QLabel* lblDataFine = nullptr;
    QLabel* lblFile = nullptr;
    QPushButton* btnVisualizza = nullptr;
    QPushButton* btnEsci = nullptr;
    std::array<DateBox, 4> m_dateBoxes{};
};
