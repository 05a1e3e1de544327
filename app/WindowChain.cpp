/*
 * Keeps one window per Place in a fixed array indexed by the enum's value, and moves between them.
 * chain() returns the chain that installChain set, and asserts in debug builds when none is
 * installed.
 */
#include "app/WindowChain.h"

namespace {
WindowChain* installedChain = nullptr;
}

void WindowChain::setPlace(Place place, QWidget* window)
{
    m_places[static_cast<std::size_t>(place)] = window;
}

QWidget* WindowChain::place(Place place) const
{
    return m_places[static_cast<std::size_t>(place)];
}

bool WindowChain::moveTo(QWidget* current, Place next) const
{
    QWidget* target = place(next);
    if (!target)
        return false;
    target->show();
    // Moving to the place that is already current shows it again and hides nothing.
    if (current && current != target)
        current->hide();
    return true;
}

WindowChain& chain()
{
    Q_ASSERT_X(installedChain, "chain", "no window chain installed");
    return *installedChain;
}

void installChain(WindowChain* chain)
{
    installedChain = chain;
}
