#pragma once

#include "lists/ListModel.h"
#include "lists/RigaElenco.h"

#include <QDialog>
#include <QString>

class ListBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// What every list window shares: the panel panContainer with its banner, the find row, the list of cards
// and the Chiudi and Stampa buttons; finding a line with Trova, choosing a card with a double click or
// Enter, printing the list. A fixed-size dialog, centred on the screen, closed only from its own buttons
// (WindowConventions). It lists one yearly archive and hands the chosen card's record position back
// (cardChosen) to whoever opened it.
class TfrmElenco : public QDialog {
    Q_OBJECT

public:
    ~TfrmElenco() override;

Q_SIGNALS:
    // A line was chosen whose card the archive still holds as listed.
    void cardChosen(qint64 position);

protected:
    // name is the window's object name (frmNonUsciti); archive the yearly archive's path.
    TfrmElenco(QWidget* owner, const QString& archive, const QString& name, const QString& caption,
               const QString& banner, LineLayout layout);

    QWidget* panContainer() const { return m_panContainer; }
    QLineEdit* txtTrova() const { return m_txtTrova; }
    const QString& archive() const { return m_archive; }
    // Empties UltimaRicerca and the find box.
    void startFinding();
    // Shows the lines in the list's order, none selected.
    void showLines(ListLines lines);
    int lineCount() const;

    // The printed list's title, worked out at the moment of printing.
    virtual QString printTitle() const = 0;
    // Whether a chosen card is handed back.
    virtual bool mayCallUp() const { return true; }
    virtual void FormClose();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void btnTrovaClick();
    bool txtTrovaKeyDown(const QKeyEvent* event);
    void lstRecordsDblClick();
    void lstRecordsKeyDown();
    void btnStampaClick();
    void btnChiudiClick();

    void buildPanel(const QString& banner);

    QString m_archive;
    LineLayout m_layout;
    ListModel m_model;
    QString m_ultimaRicerca;
    QWidget* m_panContainer = nullptr;
    QLineEdit* m_txtTrova = nullptr;
    QPushButton* m_btnTrova = nullptr;
    ListBox* m_lstRecords = nullptr;
};
