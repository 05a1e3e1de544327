#pragma once

#include "lists/TfrmElenco.h"

#include <array>

class QLabel;

// The archive search: ten filters on the filter panel panAvvio; Cerca lists every card of the archive in
// which each filled filter is found in its field, on the results panel panContainer, where a line is
// found, chosen (cardChosen) or printed. One opening serves one search. Opened by the register:
//     TfrmTrovaVisite dialog(this, archive);
//     dialog.lblMemory()->setText(QStringLiteral("registro"));
class TfrmTrovaVisite : public TfrmElenco {
    Q_OBJECT

public:
    TfrmTrovaVisite(QWidget* owner, const QString& archive);
    ~TfrmTrovaVisite() override;

    // Hidden: a chosen card is handed back only while it reads "registro".
    QLabel* lblMemory() const { return m_lblMemory; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Filter {
        QLineEdit* box;
        Campo campo;
    };

    void FormShow();
    bool txtFiltroKeyDown(size_t filter, const QKeyEvent* event);
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick();
    void FormClose() override;

    QString printTitle() const override;
    bool mayCallUp() const override;
    void buildFilterPanel();
    void showResults(ListLines lines);

    QWidget* m_panAvvio = nullptr;
    std::array<Filter, 10> m_filters{};
    QLabel* m_lblAttendere = nullptr;
    QLabel* m_lblConta = nullptr;
    QLabel* m_lblMemory = nullptr;
    QLabel* m_lblTrovate = nullptr;
};
