#include "register/TfrmCalendario.h"

#include "ui_TfrmCalendario.h"

#include "app/Looks.h"
#include "app/Seam.h"
#include "app/WindowChain.h"
#include "archive/DateText.h"
#include "archive/FormatSettings.h"
#include "register/TfrmRegistro.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

TfrmCalendario::TfrmCalendario(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmCalendario>())
{
    // The month and day names follow the format settings, so they are in force before the calendar exists.
    applyFormatSettings();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);
    nameCalendarParts();
    connect(ui->btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(ui->btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
    FormCreate();
}

TfrmCalendario::~TfrmCalendario() = default;

QLabel* TfrmCalendario::lblMemory() const
{
    return ui->lblMemory;
}

// The calendar's own parts that take the focus, which Qt leaves without a name for a screen reader.
void TfrmCalendario::nameCalendarParts()
{
    const std::pair<const char*, QString> parts[] = {
        {"qt_calendar_calendarview", ui->lblCampo001->text()},
        {"qt_calendar_yearedit", QStringLiteral("Anno")},
    };
    for (const auto& [part, name] : parts) {
        if (auto* widget = ui->calAppuntamenti->findChild<QWidget*>(QLatin1String(part)))
            widget->setAccessibleName(name);
    }
}

void TfrmCalendario::FormCreate()
{
    ui->calAppuntamenti->setSelectedDate(seam().now().date());
}

void TfrmCalendario::btnImportaDataClick()
{
    // The memory is compared as it stands: anything but the two keywords leaves the window open.
    const QString memory = ui->lblMemory->text();
    std::optional<Campo> target;
    if (memory == QLatin1String("dataent"))
        target = Campo::DataEnt;
    else if (memory == QLatin1String("datausc"))
        target = Campo::DataUsc;
    auto* registro = chain().window<TfrmRegistro>(Place::Registro);
    if (!target || !registro)
        return;
    registro->box(*target)->setText(dateText(ui->calAppuntamenti->selectedDate()));
    accept();
}

void TfrmCalendario::btnAnnullaClick()
{
    reject();
}
