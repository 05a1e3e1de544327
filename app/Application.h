#pragma once

#include "app/DailyBackups.h"
#include "app/WindowChain.h"

#include <QObject>
#include <QTranslator>

#include <memory>
#include <vector>

class Seam;

// Starts the program: installs the seam, speaks Italian, creates the places in their start-up order and
// owns them until the end.
class Application : public QObject {
    Q_OBJECT

public:
    explicit Application(Seam& seam);
    ~Application() override;

    // Shows the first place; the caller then runs the event loop.
    void start();

private:
    void loadItalianTranslation();
    template <typename Window> void createPlace(Place place);

    QTranslator m_qtTranslator;
    WindowChain m_chain;
    DailyBackups m_backups;
    std::vector<std::unique_ptr<QWidget>> m_places;
};
