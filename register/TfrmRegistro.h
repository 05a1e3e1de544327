#pragma once

#include "app/Seam.h"
#include "archive/ShownCard.h"
#include "archive/Visita.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class ReturningVehicle;
class TfrmElenco;
class YearArchive;

namespace Ui {
class TfrmRegistro;
}

// The gate operator's card editor for one yearly archive. It shows one card at a time: a new one, or a
// stored one called up by the arrows, a day list or the search. A new card is appended on saving, a
// stored one is overwritten in place. The card on screen is the whole state: the sixteen boxes,
// lblPosizione (the record position, empty for a new card) and lblFile (the archive's path).
class TfrmRegistro : public QWidget {
    Q_OBJECT

public:
    explicit TfrmRegistro(QWidget* parent = nullptr);
    ~TfrmRegistro() override;

    // The edit box of a card field: txtTarga for Campo::Targa.
    QLineEdit* box(Campo campo) const;
    // Hidden: the path of the yearly archive that this window and its dialogs work on.
    QLabel* lblFile() const;
    // The record position of the card on screen, empty while the card is new.
    QLabel* lblPosizione() const;
    // Puts a stored card on screen: its sixteen fields into the boxes and its position into lblPosizione.
    // A later save overwrites that record, unless another workstation has changed it meanwhile.
    void showCard(const TVisita& card, qint64 position);
    // Calls the card at a record position up from the archive, as a list hands it back.
    void callUp(qint64 position);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SaveProblem {
        Seam::MessageKind kind;
        QString message;
        Campo focus;
    };

    void FormCreate();
    void FormShow();
    bool txtKeyDown(Campo campo, const QKeyEvent* event);
    bool txtDataEntKeyDown(const QKeyEvent* event);
    bool txtDataUscKeyDown(const QKeyEvent* event);
    void txtTargaTyping();
    void impDataClick(QLineEdit* target);
    void impOraClick(QLineEdit* target);
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdStampaClick();
    void cmdNonUscitiClick();
    void cmdEntratiOggiClick();
    void cmdUscitiOggiClick();
    void cmdExcelClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void FormClose();

    void connectEvents();
    void nameControls();
    QString shownArchive() const;
    void showList(TfrmElenco& list);
    void addHints();
    void paintTitles();
    void startNewCard();
    bool dateBoxKeyDown(QLineEdit* dateBox, const QString& memory, const QKeyEvent* event);
    void openCalendar(const QString& memory);
    std::optional<SaveProblem> firstSaveProblem() const;
    TVisita cardOnScreen() const;
    // lblPosizione as a number; empty for a new card. Anything else than a number fails the action.
    std::optional<qint64> shownPosition() const;
    void showRecord(YearArchive& archive, qint64 position);
    // One user action on the archive named by lblFile: opened, handed to the action, closed. The action
    // returns the text of the information box to show once the archive is closed, or an empty text.
    // Any failure ends the action with the access-error message.
    void onArchive(const std::function<QString(YearArchive&)>& action);

    std::unique_ptr<Ui::TfrmRegistro> ui;
    std::array<QLineEdit*, kCampiCount> m_boxes{};
    ReturningVehicle* m_returningVehicle = nullptr;
    ShownCard m_shownCard;
};
