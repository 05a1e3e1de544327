#pragma once

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui {
class TfrmCalendario;
}

// The date import: a month calendar that opens on today and, on "Importa", writes the chosen date
// into the register's entry or exit date box, as its memory label says.
class TfrmCalendario : public QDialog {
    Q_OBJECT

public:
    explicit TfrmCalendario(QWidget* owner = nullptr);
    ~TfrmCalendario() override;

    // Hidden: "dataent" or "datausc", the register box that receives the date.
    QLabel* lblMemory() const;

private:
    void nameCalendarParts();
    void FormCreate();
    void btnImportaDataClick();
    void btnAnnullaClick();

    std::unique_ptr<Ui::TfrmCalendario> ui;
};
