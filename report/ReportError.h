#pragma once

#include <stdexcept>

// A layout that cannot be read, an object that is not in the layout, or pages that cannot be printed.
// It ends the current printing; the window that prints reports it in its own words.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
