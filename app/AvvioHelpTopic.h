#pragma once

#include "app/HelpTopic.h"

// The start hub's help topic: a tour of the whole program.
HelpTopic avvioHelpTopic();
