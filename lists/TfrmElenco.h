#pragma once

#include "lists/ListModel.h"
#include "lists/RigaElenco.h"

#include <QDialog>
#include <QString>

class ListBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class TfrmRegistro;

// What every list window of the register shares: the panel panContainer with its banner, the find row,
// the list of cards and the Chiudi and Stampa buttons; finding a line with Trova, calling a card up into
// the register with a double click, printing the list. A fixed-size dialog, centred on the screen, closed
// only from its own buttons; its owner is the register window, whose archive it lists and into which it
// calls a card up.
class TfrmElenco : public QDialog {
    Q_OBJECT

public:
    ~TfrmElenco() override;

protected:
    // name is the window's object name (frmNonUsciti).
    TfrmElenco(TfrmRegistro* registro, const QString& name, const QString& caption, const QString& banner,
               LineLayout layout);

    QWidget* panContainer() const { return m_panContainer; }
    QLineEdit* txtTrova() const { return m_txtTrova; }
    // The yearly archive that the register works on: its lblFile, trimmed.
    QString registerArchive() const;
    // Empties UltimaRicerca and the find box.
    void startFinding();
    // Shows the lines in the list's order, none selected.
    void showLines(ListLines lines);
    int lineCount() const;

    // The printed list's title, worked out at the moment of printing.
    virtual QString printTitle() const = 0;
    // Whether a double click may write a card into the register.
    virtual bool mayCallUp() const { return true; }
    virtual void FormClose();
    void closeFromButton();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void btnTrovaClick();
    bool txtTrovaKeyDown(const QKeyEvent* event);
    void lstRecordsDblClick();
    void btnStampaClick();
    void btnChiudiClick();

    void buildPanel(const QString& banner);

    TfrmRegistro* m_registro;
    LineLayout m_layout;
    ListModel m_model;
    QString m_ultimaRicerca;
    QWidget* m_panContainer = nullptr;
    QLineEdit* m_txtTrova = nullptr;
    QPushButton* m_btnTrova = nullptr;
    ListBox* m_lstRecords = nullptr;
    bool m_closing = false;
};
