#pragma once

#include "lists/DayList.h"
#include "lists/TfrmElenco.h"

// The day lists: the cards of the archive that entered today, that exited today, or that have not exited
// yet. One window, told apart only by its description. Opened by the register:
//     TfrmNonUsciti dialog(this, archive);
class TfrmElencoGiorno : public TfrmElenco {
    Q_OBJECT

protected:
    TfrmElencoGiorno(QWidget* owner, const QString& archive, const QString& name, const DayList& list);

    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QString printTitle() const override;

    const DayList& m_list;
};

class TfrmEntratiOggi : public TfrmElencoGiorno {
    Q_OBJECT

public:
    TfrmEntratiOggi(QWidget* owner, const QString& archive);
};

class TfrmUscitiOggi : public TfrmElencoGiorno {
    Q_OBJECT

public:
    TfrmUscitiOggi(QWidget* owner, const QString& archive);
};

class TfrmNonUsciti : public TfrmElencoGiorno {
    Q_OBJECT

public:
    TfrmNonUsciti(QWidget* owner, const QString& archive);
};
