#pragma once

#include <QWidget>

#include <array>

// The places: windows created once at start-up, shown and hidden, never destroyed before the end.
// Exactly one is visible at a time.
enum class Place {
    Password,
    Avvio,
    CambiaPassword,
    MenuRegistro,
    Registro,
    Statistiche,
    MenuRiepilogo,
};

// Knows every place, so a window can move on to another and reach its controls.
class WindowChain {
public:
    void setPlace(Place place, QWidget* window);
    QWidget* place(Place place) const;

    template <typename Window> Window* window(Place where) const { return qobject_cast<Window*>(place(where)); }

    // Shows the next place first, then hides the current one. False, and nothing changes, when the next
    // place does not exist.
    bool moveTo(QWidget* current, Place next) const;

private:
    std::array<QWidget*, 7> m_places{};
};

// The chain in force; the application (or a test) installs it before creating the windows.
WindowChain& chain();
void installChain(WindowChain* chain);
