#pragma once

#include "app/HelpTopic.h"

// The help topic of the spreadsheet export window, also gathered into the printable guide.
HelpTopic expVisiteHelpTopic();
