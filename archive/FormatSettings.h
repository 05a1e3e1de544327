#pragma once

// The process-wide formats: dates "dd/mm/yyyy" and the decimal separator ",". Windows that show dates or
// numbers apply them when they are created, so they hold from start-up.
void applyFormatSettings();
