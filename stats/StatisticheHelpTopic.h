#pragma once

#include "app/HelpTopic.h"

// The help topic of the monthly statistics: shown by the statistics window and gathered into the
// printable guide.
HelpTopic statisticheHelpTopic();
