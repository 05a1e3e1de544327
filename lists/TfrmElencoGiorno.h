#pragma once

#include "lists/DayList.h"
#include "lists/TfrmElenco.h"

// The day lists: the cards of the register's archive that entered today, that exited today, or that
// have not exited yet. One window, told apart only by its description. Opened by the register:
//     TfrmNonUsciti dialog(this);
//     dialog.exec();
class TfrmElencoGiorno : public TfrmElenco {
    Q_OBJECT

protected:
    TfrmElencoGiorno(TfrmRegistro* registro, const QString& name, const DayList& list);

    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QString printTitle() const override;

    const DayList& m_list;
};

class TfrmEntratiOggi : public TfrmElencoGiorno {
    Q_OBJECT

public:
    explicit TfrmEntratiOggi(TfrmRegistro* registro);
};

class TfrmUscitiOggi : public TfrmElencoGiorno {
    Q_OBJECT

public:
    explicit TfrmUscitiOggi(TfrmRegistro* registro);
};

class TfrmNonUsciti : public TfrmElencoGiorno {
    Q_OBJECT

public:
    explicit TfrmNonUsciti(TfrmRegistro* registro);
};
