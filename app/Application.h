#pragma once

#include <QObject>
#include <QTranslator>

#include <memory>

class Seam;
class PlaceholderWindow;

// Starts the program: installs the seam, speaks Italian, and creates the start-up windows in order.
class Application : public QObject {
    Q_OBJECT

public:
    explicit Application(Seam& seam);
    ~Application() override;

    // Shows the main window; the caller then runs the event loop.
    void start();

private:
    void loadItalianTranslation();

    QTranslator m_qtTranslator;
    std::unique_ptr<PlaceholderWindow> m_placeholder;
};
